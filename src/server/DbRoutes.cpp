/*
 * Exposes the store's tree to GET and PUT under one prefix, passing stored nodes on as raw JSON
 * text. Read and Write first turn the request into a DbPath, whose root and key select the access
 * rule. A write then passes token, ownership, throttle, body and shape checks in that order, and a
 * score must also match a verified run. Helpers that return none have already answered, so their
 * callers just return.
 */
#include "server/DbRoutes.h"

#include "server/BearerAuth.h"
#include "server/DbPath.h"
#include "server/HttpJson.h"
#include "server/RecordShape.h"

#include <charconv>

namespace {

constexpr std::string_view kPrefix = "/v1/db/";

// The path as sent, before percent-decoding, so that encoded tricks are seen.
std::optional<DbPath> PathOf(const HttpRequest& req, HttpResponse& res) {
    // Without a '?' find gives npos and substr keeps the whole target. "/v1/db/users/ab?x=1" ends
    // up as "users/ab".
    std::string raw = req.target.substr(0, req.target.find('?'));
    raw = raw.starts_with(kPrefix) ? raw.substr(kPrefix.size()) : "";
    std::string error;
    int status = 400;
    auto path = DbPath::Parse(raw, error, status);
    if (!path) {
        HttpJson::Error(res, status, error);
    }
    return path;
}

// Joins JSON texts unparsed and drops the keys. An array is used for the ordered query because its
// order is part of the answer, which a JSON object does not promise.
std::string ArrayOf(const std::vector<std::pair<std::string, std::string>>& children) {
    std::string text = "[";
    for (const auto& [key, json] : children) {
        // The text starts as the bracket alone, so a size above 1 means a child is already there:
        // "1" and "2" give "[1,2]".
        text += (text.size() > 1 ? "," : "") + json;
    }
    return text + "]";
}

std::string ObjectOf(const std::vector<std::pair<std::string, std::string>>& children) {
    std::string text = "{";
    for (const auto& [key, json] : children) {
        // dump() quotes and escapes the key; the child is already JSON text and goes in as it is.
        text += (text.size() > 1 ? "," : "") + nlohmann::json(key).dump() + ":" + json;
    }
    return text + "}";
}

// GET scores[?orderBy=score[&limitToLast=N]]; null when there are no scores.
void ReadScores(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    if (!req.HasQuery("orderBy")) {
        if (req.HasQuery("limitToLast")) {
            return HttpJson::Error(res, 400, "limitToLast needs orderBy=score");
        }
        // The unordered read is capped too, so it returns at most kMaxLimit children.
        const auto children = context.store.Children("scores", DbRoutes::kMaxLimit);
        return HttpJson::ReplyRaw(res, 200, children.empty() ? "null" : ObjectOf(children));
    }
    if (req.Query("orderBy") != "score") {
        return HttpJson::Error(res, 400, "scores are ordered only by score");
    }
    std::size_t limit = DbRoutes::kMaxLimit;
    if (req.HasQuery("limitToLast")) {
        const std::string text = req.Query("limitToLast");
        std::size_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > DbRoutes::kMaxLimit) {
            return HttpJson::Error(res, 400, "limitToLast is a whole number from 1 to 1000");
        }
        limit = value;
    }
    const auto children = context.store.ScoresByScore(limit);
    HttpJson::ReplyRaw(res, 200, children.empty() ? "null" : ArrayOf(children));
}

void Read(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    const auto path = PathOf(req, res);
    if (!path) {
        return;
    }
    // Handled before any token is looked at, since the scores are public.
    if (path->root == "scores" && path->key.empty()) {
        return ReadScores(req, res, context);
    }
    if (path->root == "users") {
        const auto uid = BearerAuth::Require(req, res, context.tokens);
        if (!uid) {
            return;
        }
        if (*uid != path->key) {
            return HttpJson::Error(res, 403, "a player reads only their own record");
        }
    }
    const auto node = context.store.ReadNode(path->Path());
    // A node that does not exist is answered with 200 and null, not with 404.
    HttpJson::ReplyRaw(res, 200, node.value_or("null"));
}

void Write(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    const auto path = PathOf(req, res);
    if (!path) {
        return;
    }
    const auto uid = BearerAuth::Require(req, res, context.tokens);
    if (!uid) {
        return;
    }
    // Tested before the empty key below, because "version" has an empty key as well and would get
    // the message about scores. Coming after the token check, it gives a caller without a token
    // 401, not 403.
    if (path->root == "version") {
        return HttpJson::Error(res, 403, "version is set by the operators");
    }
    if (path->key.empty()) {
        return HttpJson::Error(res, 403, "scores are written one player at a time");
    }
    if (*uid != path->key) {
        return HttpJson::Error(res, 403, "a player writes only their own records");
    }
    // Asked only once the path is known to be the player's own, and before the body is parsed. A
    // body refused further down has therefore already passed through the throttle.
    if (const double wait = context.throttles.Write(*uid); wait > 0.0) {
        return HttpJson::Throttled(req, res, wait, context.metrics);
    }
    const auto body = HttpJson::Body(req, res);
    if (!body) {
        return;
    }
    std::string error;
    auto record =
        path->root == "users" ? RecordShape::User(*body, error) : RecordShape::Score(*body, *uid, error);
    if (!record) {
        return HttpJson::Error(res, 400, error);
    }
    if (path->root == "scores") {
        // get throws on a missing member or a wrong type, so this relies on RecordShape::Score
        // having put a numeric score and character_type into the record. The run_id set below
        // replaces any value already there, so the stored score names the run the store found.
        const auto run = context.store.FindRunId(*uid, (*record)["score"].get<std::int64_t>(),
                                                 (*record)["character_type"].get<int>());
        if (!run) {
            return HttpJson::Error(res, 403, "no verified run of this player reached that score with that hero");
        }
        (*record)["run_id"] = *run;
    }
    const std::string json = record->dump();
    context.store.WriteNode(path->Path(), json);
    // The reply is the very text that was stored, so the client sees the record as shaped, with
    // the run_id added to a score.
    HttpJson::ReplyRaw(res, 200, json);
}

}  // namespace

// The handlers keep a reference to context, so it must outlive the router. They take the path from
// the raw target through PathOf, not from the {path*} match.
void DbRoutes::Register(HttpRouter& router, ApiContext& context) {
    router.Get("/v1/db/{path*}", [&context](const HttpRequest& req, HttpResponse& res) { Read(req, res, context); });
    router.Put("/v1/db/{path*}",
               [&context](const HttpRequest& req, HttpResponse& res) { Write(req, res, context); });
}

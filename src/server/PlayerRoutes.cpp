#include "server/PlayerRoutes.h"

#include "server/BearerAuth.h"
#include "server/HttpJson.h"

#include <algorithm>

namespace {

using json = nlohmann::json;

bool ValidEventName(const std::string& name) {
    return !name.empty() && name.size() <= PlayerRoutes::kMaxEventNameBytes &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

// One event of a batch; none with `error` set when it is malformed.
std::optional<AnalyticsEvent> EventOf(const json& item, const std::string& uid, std::string& error) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
        !ValidEventName(item["name"].get<std::string>())) {
        error = "an event has a \"name\" of 1 to 40 letters, digits and '_'";
        return std::nullopt;
    }
    AnalyticsEvent event{uid, item["name"].get<std::string>(), std::nullopt, TokenSigner::Now()};
    for (const auto& [key, value] : item.items()) {
        if (key != "name" && key != "param") {
            error = "an event has only \"name\" and \"param\"";
            return std::nullopt;
        }
    }
    if (!item.contains("param")) {
        return event;
    }
    const json& param = item["param"];
    if (!param.is_object() || param.size() > 1) {
        error = "an event's \"param\" is an object with at most one named value";
        return std::nullopt;
    }
    if (param.empty()) {
        return event;
    }
    const std::string name = param.begin().key();
    const json& value = param.begin().value();
    const bool simple = value.is_number() || value.is_boolean() ||
                        (value.is_string() && value.get<std::string>().size() <= PlayerRoutes::kMaxParamTextBytes);
    if (!ValidEventName(name) || !simple) {
        error = "an event's parameter has a name like an event's and a number, a boolean or a short string";
        return std::nullopt;
    }
    event.param = std::make_pair(name, value.dump());
    return event;
}

void PostEvents(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    const auto uid = BearerAuth::Optional(req, res, context.tokens);
    if (!uid) {
        return;
    }
    const auto body = HttpJson::Body(req, res);
    if (!body) {
        return;
    }
    if (!body->is_object() || !body->contains("events") || !(*body)["events"].is_array() ||
        (*body)["events"].empty() || (*body)["events"].size() > PlayerRoutes::kMaxEventsPerBatch) {
        return HttpJson::Error(res, 400, "the body is {\"events\": [...]} with 1 to 100 events");
    }
    // An anonymous sender is counted by its address.
    const std::string sender = uid->empty() ? "address " + req.clientAddress : "uid " + *uid;
    if (const double wait = context.throttles.Events(sender, (*body)["events"].size()); wait > 0.0) {
        return HttpJson::Throttled(req, res, wait, context.metrics);
    }
    std::vector<AnalyticsEvent> events;
    for (const json& item : (*body)["events"]) {
        std::string error;
        auto event = EventOf(item, *uid, error);
        if (!event) {
            return HttpJson::Error(res, 400, error);
        }
        events.push_back(std::move(*event));
    }
    context.store.AddEvents(events);
    HttpJson::Reply(res, 202, {{"accepted", events.size()}});
}

void PutAchievement(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    const auto uid = BearerAuth::Require(req, res, context.tokens);
    if (!uid) {
        return;
    }
    if (const double wait = context.throttles.Write(*uid); wait > 0.0) {
        return HttpJson::Throttled(req, res, wait, context.metrics);
    }
    const std::string id = req.PathParam("id");
    const auto& ids = context.config.achievementIds;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        return HttpJson::Error(res, 404, "no such achievement");
    }
    const auto body = HttpJson::Body(req, res);
    if (!body) {
        return;
    }
    if (!body->is_object() || !body->contains("percent") || !(*body)["percent"].is_number() ||
        (*body)["percent"].get<double>() < 0.0 || (*body)["percent"].get<double>() > 100.0) {
        return HttpJson::Error(res, 400, "the body is {\"percent\": a number from 0 to 100}");
    }
    context.store.ReportAchievement(*uid, id, (*body)["percent"].get<double>());
    HttpJson::Reply(res, 200, {{"id", id}, {"percent", context.store.Achievements(*uid)[id]}});
}

void GetAchievements(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    const auto uid = BearerAuth::Require(req, res, context.tokens);
    if (!uid) {
        return;
    }
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const auto& [id, percent] : context.store.Achievements(*uid)) {
        all[id] = percent;
    }
    HttpJson::Reply(res, 200, all);
}

}  // namespace

void PlayerRoutes::Register(HttpRouter& router, ApiContext& context) {
    router.Post("/v1/analytics",
                [&context](const HttpRequest& req, HttpResponse& res) { PostEvents(req, res, context); });
    router.Put("/v1/achievements/{id}",
               [&context](const HttpRequest& req, HttpResponse& res) { PutAchievement(req, res, context); });
    router.Get("/v1/achievements",
               [&context](const HttpRequest& req, HttpResponse& res) { GetAchievements(req, res, context); });
}

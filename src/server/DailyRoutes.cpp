/*
 * Serves the day's challenge and a day's ranking to anonymous callers, and adds a player's own
 * data when a valid token is sent. Both handlers use BearerAuth::Optional, whose result has three
 * cases: none means a 401 is already written, "" is anonymous, anything else is a uid. The
 * challenge is computed from the date, while attempts and standings come from the store.
 */
#include "server/DailyRoutes.h"

#include "server/BearerAuth.h"
#include "server/HttpJson.h"
#include "server/UtcDay.h"

#include <charconv>

namespace {

using ordered_json = nlohmann::ordered_json;

void GetToday(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    const auto uid = BearerAuth::Optional(req, res, context.tokens);
    if (!uid) {
        return;
    }
    // The clock is read once, so that date and ends_in describe the same day even when a request
    // arrives at midnight.
    const std::int64_t now = TokenSigner::Now();
    const DailyChallenge::Day day = context.daily.Of(UtcDay::Of(now));
    ordered_json answer = {
        {"date", day.date}, {"seed", day.seed}, {"hero", day.hero}, {"ends_in", UtcDay::SecondsToNextDay(now)}};
    if (!uid->empty()) {
        // An anonymous answer has no "used" member at all, rather than false.
        answer["used"] = context.store.HasDailyAttempt(*uid, day.date);
    }
    HttpJson::Reply(res, 200, answer);
}

// The query's limit, 1 to kMaxRankingLimit; none after answering 400.
std::optional<std::size_t> LimitOf(const HttpRequest& req, HttpResponse& res) {
    if (!req.HasQuery("limit")) {
        return DailyRoutes::kDefaultRankingLimit;
    }
    const std::string text = req.Query("limit");
    std::size_t limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    // The end test refuses "10x", where parsing stops at the x. A limit over the maximum is
    // refused, not lowered to it.
    if (error != std::errc() || end != text.data() + text.size() || limit < 1 ||
        limit > DailyRoutes::kMaxRankingLimit) {
        HttpJson::Error(res, 400, "limit is a whole number from 1 to 100");
        return std::nullopt;
    }
    return limit;
}

void GetRanking(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    const auto date = UtcDay::Parse(req.PathParam("date"));
    if (!date) {
        return HttpJson::Error(res, 400, "a daily ranking's date is a day written YYYY-MM-DD");
    }
    const auto limit = LimitOf(req, res);
    if (!limit) {
        return;
    }
    const auto uid = BearerAuth::Optional(req, res, context.tokens);
    if (!uid) {
        return;
    }
    ordered_json top = ordered_json::array();
    for (const PublicRun& entry : context.store.DailyTop(*date, *limit)) {
        // The rank is the position in DailyTop's order: the size is read before the entry is
        // added, so the first gets 0 + 1 = 1. Equal scores still get different ranks here.
        top.push_back({{"rank", top.size() + 1},
                       {"display_name", entry.displayName},
                       {"hero", entry.run.hero},
                       {"score", entry.run.score},
                       {"run_id", entry.run.runId}});
    }
    // Stays null for an anonymous caller and for a player without a standing on that day.
    ordered_json me = nullptr;
    if (!uid->empty()) {
        if (const auto standing = context.store.DailyStandingOf(*uid, *date)) {
            me = {{"rank", standing->rank}, {"score", standing->run.score}, {"run_id", standing->run.runId}};
        }
    }
    HttpJson::Reply(res, 200, {{"date", *date}, {"top", top}, {"me", me}});
}

}  // namespace

void DailyRoutes::Register(HttpRouter& router, ApiContext& context) {
    router.Get("/v1/daily", [&context](const HttpRequest& req, HttpResponse& res) { GetToday(req, res, context); });
    router.Get("/v1/daily/{date}/ranking",
               [&context](const HttpRequest& req, HttpResponse& res) { GetRanking(req, res, context); });
}

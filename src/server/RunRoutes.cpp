/*
 * Issues signed run tickets, takes in finished runs and shows ranking runs to the public. The two
 * POST handlers run in the same order: the bearer token names the player, the write throttle is
 * asked for that player, and only then is the body looked at. A helper that refuses has already
 * written the answer, so its caller just returns. What they share, such as the store, signer,
 * throttles and metrics, comes through the ApiContext.
 */
#include "server/RunRoutes.h"

#include "server/BearerAuth.h"
#include "server/DbPath.h"
#include "server/HttpJson.h"
#include "server/RandomId.h"
#include "server/RunTicket.h"
#include "server/UtcDay.h"

namespace {

using json = nlohmann::json;

void PostRun(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    const auto uid = BearerAuth::Require(req, res, context.tokens);
    if (!uid) {
        return;
    }
    // A positive wait means refusal. The throttle is keyed by the player's id, so it can be asked
    // only after authentication.
    if (const double wait = context.throttles.Write(*uid); wait > 0.0) {
        return HttpJson::Throttled(req, res, wait, context.metrics);
    }
    const RunCheck::Outcome outcome = context.runs.Check(
        *uid, req.body, {context.tokens, context.config.runTicketSeconds, context.config.minPlayTimeShare});
    // 201 is the one status that means the run was accepted; with any other, the check supplies
    // both the status and the message.
    if (outcome.status != 201) {
        return HttpJson::Error(res, outcome.status, outcome.error);
    }
    nlohmann::ordered_json answer = {{"run_id", outcome.run.runId},
                                     {"score", outcome.run.score},
                                     {"hero", outcome.run.hero},
                                     {"ranked", outcome.ranked}};
    if (!outcome.run.daily.empty()) {
        answer["daily"] = outcome.run.daily;
        const auto standing = context.store.DailyStandingOf(*uid, outcome.run.daily);
        // A rank counts from 1, so 0 tells the client that the store has no standing for this
        // player on that day.
        answer["daily_rank"] = standing ? standing->rank : 0;
    }
    HttpJson::Reply(res, 201, answer);
}

// The hero of a ticket body: the daily challenge's (taking today's attempt)
// or the one asked for. None after answering when the body or the attempt is refused.
std::optional<RunTicket> TicketFor(const std::string& uid, const json& body, HttpResponse& res, ApiContext& context) {
    // When the body is not an object both iterators equal body.end(), so it skips the daily branch
    // and ends in the 400 below.
    const auto daily = body.is_object() ? body.find("daily") : body.end();
    const auto hero = body.is_object() ? body.find("hero") : body.end();
    // One clock reading gives both the day of the challenge and the ticket's issue time, so the
    // two agree even around midnight UTC.
    const std::int64_t now = TokenSigner::Now();
    if (daily != body.end() && *daily == true) {
        if (hero != body.end()) {
            HttpJson::Error(res, 400, "a daily ticket's hero is the day's: the body is {\"daily\": true}");
            return std::nullopt;
        }
        const DailyChallenge::Day day = context.daily.Of(UtcDay::Of(now));
        // Taking the attempt changes the store, so it comes after the body's checks: a daily
        // request that also names a hero gets its 400 without using up the day.
        if (!context.store.TakeDailyAttempt(uid, day.date)) {
            HttpJson::Error(res, 409, "today's daily attempt is used");
            return std::nullopt;
        }
        return RunTicket{uid, day.seed, day.hero, now, day.date};
    }
    // {"hero": 3} passes, with or without "daily": false; 0, 1001, 2.5 and "3" are refused. The
    // test against body.end() must stay ahead of those that dereference hero.
    if (!body.is_object() || (daily != body.end() && *daily != false) || hero == body.end() ||
        !hero->is_number_integer() || *hero < 1 || *hero > RunRoutes::kMaxHero) {
        HttpJson::Error(res, 400,
                        "the body is {\"hero\": the hero's id, a whole number from 1} or {\"daily\": true}");
        return std::nullopt;
    }
    return RunTicket{uid, RandomId::Uint64(), hero->get<int>(), now, ""};
}

// A run ticket: the service chooses the seed of the run the player is about to start.
void PostRunTicket(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    const auto uid = BearerAuth::Require(req, res, context.tokens);
    if (!uid) {
        return;
    }
    // Asked before TicketFor, so a throttled request cannot use up the daily attempt.
    if (const double wait = context.throttles.Write(*uid); wait > 0.0) {
        return HttpJson::Throttled(req, res, wait, context.metrics);
    }
    const auto body = HttpJson::Body(req, res);
    if (!body) {
        return;
    }
    const auto ticket = TicketFor(*uid, *body, res, context);
    if (!ticket) {
        return;
    }
    // The seed and hero are repeated beside the signed text, so the client can start the run
    // without reading the ticket.
    nlohmann::ordered_json answer = {{"ticket", ticket->Sign(context.tokens)},
                                     {"seed", ticket->seed},
                                     {"hero", ticket->hero},
                                     {"issued_at", ticket->issuedAt},
                                     {"expires_in", context.config.runTicketSeconds}};
    if (!ticket->daily.empty()) {
        answer["daily"] = ticket->daily;
    }
    HttpJson::Reply(res, 201, answer);
}

// A ranking run as anyone may watch it.
void GetRun(const HttpRequest& req, HttpResponse& res, ApiContext& context) {
    const std::string runId = req.PathParam("id");
    if (!DbPath::IsValidKey(runId)) {
        return HttpJson::Error(res, 400, "a run id is 1 to 128 letters, digits, '-' and '_'");
    }
    const auto found = context.store.FindPublicRun(runId);
    if (!found) {
        return HttpJson::Error(res, 404, "no ranking run has that id");
    }
    const VerifiedRun& run = found->run;
    // The stored log is parsed so that it nests as JSON instead of a quoted string, and daily is
    // null for a run outside the challenge.
    HttpJson::Reply(res, 200,
                    {{"run_id", run.runId},
                     {"display_name", found->displayName},
                     {"hero", run.hero},
                     {"score", run.score},
                     {"turn", run.turn},
                     {"date", UtcDay::Timestamp(run.createdAt)},
                     {"daily", run.daily.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(run.daily)},
                     {"log", nlohmann::ordered_json::parse(run.log, nullptr, false)}});
}

}  // namespace

// The handlers hold the context by reference, so it must outlive the router.
void RunRoutes::Register(HttpRouter& router, ApiContext& context) {
    router.Post("/v1/runs",
                [&context](const HttpRequest& req, HttpResponse& res) { PostRun(req, res, context); });
    router.Post("/v1/runs/ticket",
                [&context](const HttpRequest& req, HttpResponse& res) { PostRunTicket(req, res, context); });
    router.Get("/v1/runs/{id}", [&context](const HttpRequest& req, HttpResponse& res) { GetRun(req, res, context); });
}

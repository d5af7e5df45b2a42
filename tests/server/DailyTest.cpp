/*
 * Checks the daily challenge from the derivation of its seed and hero up to the routes that issue
 * its tickets, rank its runs and let them be watched. The first tests call DailyChallenge and
 * UtcDay directly or start a server on altered content; the DailyTest cases run against real
 * servers, once for each kind of store. The expected challenge is worked out in the test with the
 * same secret and content as the server, so the two can be compared. Runs are recorded on that
 * seed and hero, put on a signed ticket and posted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <regex>
#include <thread>

#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "server/DailyChallenge.h"
#include "server/RuleContentCache.h"
#include "server/RunTicket.h"
#include "server/ServerFixture.h"
#include "server/TicketedRun.h"

#include "TestDatabase.h"
#include "server/UtcDay.h"
#include "sim/Replay.h"
#include "support/RecordedRun.h"

namespace {

using json = nlohmann::json;

using TicketedRun::kHour;
using TicketedRun::kTenMinutesMs;
// Fixed, and not today's date, so that the challenge and the run recorded on it stay the same from
// one test run to the next and do not change at midnight.
constexpr const char* kPastDay = "2026-12-30";

// The shipped content as the server replays runs with it.
const rules::RuleContent& ShippedContent() {
    // Loaded on the first call and kept for the whole process. The static holds on to what the
    // cache returned, so the reference given out stays valid.
    static const auto content =
        RuleContentCache::Of(ResourceStore::DefaultRoot(), ContentHash::Of(ResourceStore::DefaultRoot()));
    return *content;
}

const DailyChallenge& Challenge() {
    // Uses the fixture's secret, without which the seeds worked out here would differ from those
    // the server announces. Both objects are static, so the signer stays alive as long as the
    // challenge needs it.
    static const TokenSigner signer(ServerFixture::kSecret);
    static const DailyChallenge challenge(signer, ShippedContent());
    return challenge;
}

// `log` as played on a daily ticket of `date` issued to `uid` an hour ago, its commands spread over ten minutes.
CommandLog OnDailyTicket(const CommandLog& log, const std::string& uid, const std::string& date) {
    // The commands take ten minutes of the hour since the ticket was issued, so the run fits into
    // the ticket's time.
    return TicketedRun::OnTicket(log, uid, kHour, kTenMinutesMs, date);
}

using TicketedRun::Prefix;

// A player with an account of `name`: its uid and access token.
std::pair<std::string, std::string> WithAccount(ServerFixture& f, const std::string& name) {
    // Creating the account already returns an id token, so no separate sign-in is needed before
    // the exchange. The checks are EXPECT_ because gtest's ASSERT_ macros need a function that
    // returns void.
    const auto made = f.Post("/v1/accounts", json{{"name", name}, {"password", "secret-pw"}}.dump());
    EXPECT_EQ(made.status, 201) << made.text;
    const auto session = f.Post("/v1/auth/credential", json{{"id_token", made.body["id_token"]}}.dump());
    EXPECT_EQ(session.status, 200) << session.text;
    // A missing field becomes an empty string here, which the caller's later requests would then
    // carry.
    return {session.body.value("uid", ""), session.body.value("token", "")};
}

TEST(DailyChallengeTest, TheSecretAndTheDayNameTheChallenge) {
    // A second challenge on the same content, so that a difference between the two can only come
    // from the secret.
    const TokenSigner other("another-secret-0123456789abcdef");
    const DailyChallenge elsewhere(other, ShippedContent());
    // Asking twice for one day must give one seed, while another day or another secret must change
    // it.
    EXPECT_EQ(Challenge().Of(kPastDay).seed, Challenge().Of(kPastDay).seed);
    EXPECT_NE(Challenge().Of(kPastDay).seed, Challenge().Of("2026-12-31").seed);
    EXPECT_NE(Challenge().Of(kPastDay).seed, elsewhere.Of(kPastDay).seed);
    // Over a month every day's hero is one of the content's, and not always the same one.
    std::vector<int> heroes;
    for (int day = 1; day <= 30; ++day) {
        // Days below 10 get a leading zero, as in 2027-01-05, to keep the form UtcDay accepts.
        const std::string date = "2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        heroes.push_back(Challenge().Of(date).hero);
        EXPECT_TRUE(std::ranges::find(Challenge().Heroes(), heroes.back()) != Challenge().Heroes().end());
    }
    EXPECT_GT(std::ranges::count(heroes, heroes.front()), 0);
    // Fewer than 30 matches with the first day's hero means that at least one day drew another.
    EXPECT_LT(std::ranges::count(heroes, heroes.front()), 30);
}

TEST(DailyChallengeTest, AContentWithoutHeroesStopsTheServerWithTheReason) {
    // The shipped tables with an empty hero table: everything else loads.
    TempDir content;
    std::filesystem::copy(ResourceStore::DefaultRoot() / "Json", content.Path() / "Json",
                          std::filesystem::copy_options::recursive);
    // Opening the stream truncates the copied table, and the unnamed stream closes at the end of
    // the statement, so the server reads the complete new text.
    std::ofstream(content.Path() / "Json" / "Heroes.json") << R"({"data": []})";
    ServerConfig config;
    config.db = "sqlite:" + (content.Path() / "server.sqlite").string();
    config.secret = ServerFixture::kSecret;
    config.contentDir = content.Path();
    TapcrawlServer server(config);
    try {
        server.Start();
        // Reached only if Start() did not throw, which is the failure this test looks for.
        FAIL() << "the server started without heroes";
    } catch (const std::runtime_error& e) {
        // The message has to name the table, so that whoever runs the server can tell what is
        // wrong with the content.
        EXPECT_NE(std::string(e.what()).find("Heroes"), std::string::npos) << e.what();
    }
}

TEST(DailyChallengeTest, UtcDaysAreWrittenAndReadStrictly) {
    EXPECT_EQ(UtcDay::Of(0), "1970-01-01");
    EXPECT_EQ(UtcDay::Timestamp(1798761599), "2026-12-31T23:59:59Z");
    // This is the last second of 2026, so one second is left. A second later it is midnight
    // exactly, and the answer is a full day of 86400 and not 0.
    EXPECT_EQ(UtcDay::SecondsToNextDay(1798761599), 1);
    EXPECT_EQ(UtcDay::SecondsToNextDay(1798761600), 86400);
    // 2028 is a leap year, so February 29 exists; the list below has the same date in 2027, where
    // it does not.
    for (const char* day : {"2028-02-29", "1970-01-01", "2026-12-30"}) {
        EXPECT_EQ(UtcDay::Parse(day), day);
    }
    // Besides impossible dates these are forms a lenient number parser would let through: a
    // missing zero or dash, a letter or space at the end, and a plus sign in the year. The day
    // before the epoch is refused as well.
    for (const char* bad : {"2027-02-29", "2026-13-01", "2026-00-10", "2026-1-30", "20261230", "2026-12-3x",
                            "1969-12-31", "", "2026-12-30 ", "+026-12-30"}) {
        EXPECT_EQ(UtcDay::Parse(bad), std::nullopt) << bad;
    }
}

// The routes on each kind of store, a database of the test's own.
class DailyTest : public ::testing::TestWithParam<TestDatabase::eKind> {
protected:
    // Skipping in SetUp keeps gtest from running the test body, so the bodies can use `database`
    // without checking it for null.
    void SetUp() override {
        if (const std::string why = TestDatabase::Unavailable(GetParam()); !why.empty()) {
            GTEST_SKIP() << why;
        }
        database = std::make_unique<TestDatabase>(GetParam());
    }

    // Null until SetUp has run. The servers are locals of the test bodies, so they are gone before
    // this member and the store they use.
    std::unique_ptr<TestDatabase> database;
};

// Two instances with one secret on one store, as deployed, name the same
// challenge for everyone and count each player's attempt once between them.
TEST_P(DailyTest, TheDailyIsTheSameForEveryPlayerOnEveryInstance) {
    // The two servers have only the store in common, so what one knows of the other's tickets must
    // come from there.
    ServerFixture first(database->Url());
    ServerFixture second(database->Url());
    const auto [uid, token] = first.Anonymous();
    const auto [other, otherToken] = second.Anonymous();
    const auto anonymous = first.Get("/v1/daily");
    ASSERT_EQ(anonymous.status, 200) << anonymous.text;
    const auto mine = first.Get("/v1/daily", token);
    const auto theirs = second.Get("/v1/daily", otherToken);
    for (const auto* reply : {&mine, &theirs}) {
        ASSERT_EQ(reply->status, 200) << reply->text;
        EXPECT_EQ(reply->body["date"], anonymous.body["date"]);
        EXPECT_EQ(reply->body["seed"], anonymous.body["seed"]);
        EXPECT_EQ(reply->body["hero"], anonymous.body["hero"]);
        EXPECT_EQ(reply->body["used"], false);
    }
    // Without a token there is no player whose attempt could be reported, so the field is left out
    // and not set to false.
    EXPECT_FALSE(anonymous.body.contains("used"));
    const std::string today = anonymous.body["date"];
    EXPECT_EQ(today, UtcDay::Of(TokenSigner::Now()));
    // Compared with the challenge worked out in the test, which shows that seed and hero follow
    // from the secret, the content and the date alone.
    EXPECT_EQ(anonymous.body["seed"], Challenge().Of(today).seed);
    EXPECT_EQ(anonymous.body["hero"], Challenge().Of(today).hero);
    EXPECT_GE(anonymous.body["ends_in"].get<std::int64_t>(), 1);
    EXPECT_LE(anonymous.body["ends_in"].get<std::int64_t>(), 86400);
    // The route works without a token, but a token that does not verify is refused and not treated
    // as none.
    EXPECT_EQ(first.Get("/v1/daily", "forged").status, 401);

    // The attempt is taken on the first instance and must count on the second, both in what it
    // reports and in its refusal.
    ASSERT_EQ(first.Post("/v1/runs/ticket", R"({"daily":true})", token).status, 201);
    EXPECT_EQ(second.Get("/v1/daily", token).body["used"], true);
    EXPECT_EQ(second.Post("/v1/runs/ticket", R"({"daily":true})", token).status, 409);
}

TEST_P(DailyTest, APlayerGetsOneDailyTicketADay) {
    ServerFixture f(database->Url());
    const auto [uid, token] = f.Anonymous();
    // A daily ticket cannot name a hero, and `daily` must be a boolean. False alone is refused
    // too, though it is accepted further down together with a hero.
    for (const char* bad :
         {R"({"daily":true,"hero":1})", R"({"daily":"yes"})", R"({"daily":false})", R"({"daily":1})"}) {
        const auto refused = f.Post("/v1/runs/ticket", bad, token);
        EXPECT_EQ(refused.status, 400) << bad << ": " << refused.text;
    }
    EXPECT_EQ(f.Post("/v1/runs/ticket", R"({"daily":true})").status, 401);
    EXPECT_EQ(f.Get("/v1/daily", token).body["used"], false) << "a refused ticket takes no attempt";

    const auto today = f.Get("/v1/daily").body;
    const auto issued = f.Post("/v1/runs/ticket", R"({"daily":true})", token);
    ASSERT_EQ(issued.status, 201) << issued.text;
    EXPECT_EQ(issued.body["daily"], today["date"]);
    EXPECT_EQ(issued.body["seed"], today["seed"]);
    EXPECT_EQ(issued.body["hero"], today["hero"]);
    EXPECT_TRUE(issued.body["issued_at"].is_number_integer());
    EXPECT_TRUE(issued.body["expires_in"].is_number_integer());
    // Opens the ticket with the server's secret to see that the signed part carries the same day
    // and seed as the plain fields beside it.
    const auto ticket = RunTicket::Verify(TokenSigner(ServerFixture::kSecret), issued.body.value("ticket", ""));
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->daily, today["date"]);
    EXPECT_EQ(ticket->seed, today["seed"]);

    const auto again = f.Post("/v1/runs/ticket", R"({"daily":true})", token);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body, json({{"error", "today's daily attempt is used"}}));
    EXPECT_EQ(f.Get("/v1/daily", token).body["used"], true);
    // Other tickets are not limited, and carry no day.
    const auto free = f.Post("/v1/runs/ticket", R"({"hero":2,"daily":false})", token);
    ASSERT_EQ(free.status, 201) << free.text;
    EXPECT_FALSE(free.body.contains("daily"));
    EXPECT_EQ(RunTicket::Verify(TokenSigner(ServerFixture::kSecret), free.body["ticket"])->daily, "");

    // Many asks at once from one new player: one ticket, the others 409.
    const auto [racer, racerToken] = f.Anonymous();
    // Atomic because eight threads count into them at once.
    std::atomic<int> issuedCount = 0;
    std::atomic<int> refusedCount = 0;
    std::vector<std::thread> askers;
    for (int i = 0; i < 8; ++i) {
        // Each thread has its own client, so the requests go out on separate connections and can
        // overlap. The port is copied; the token and the counters are used by reference, which
        // holds because the threads are joined below.
        askers.emplace_back([&, port = f.server->Port()] {
            httplib::Client client("127.0.0.1", port);
            // The status picks the counter, and the right side adds 1 only for 201 or 409. A lost
            // connection or a 500 adds 0 to the refused count, so the totals below would fall
            // short of 1 and 7.
            const auto res = client.Post("/v1/runs/ticket", {{"Authorization", "Bearer " + racerToken}},
                                         R"({"daily":true})", "application/json");
            (res && res->status == 201 ? issuedCount : refusedCount) +=
                res && (res->status == 201 || res->status == 409);
        });
    }
    for (std::thread& asker : askers) {
        asker.join();
    }
    EXPECT_EQ(issuedCount, 1);
    EXPECT_EQ(refusedCount, 7);
}

// Three players on one day's challenge: their runs rank in that day's ranking,
// may rank all-time too, and can be watched by anyone.
TEST_P(DailyTest, DailyRunsRankInTheirDaysRankingAndCanBeWatched) {
    ServerFixture f(database->Url());
    const auto [ann, annToken] = f.Anonymous();
    // Bob gets his shown name from his account and posts no score record, while Ann is anonymous
    // and gets hers from a record further down.
    const auto [bob, bobToken] = WithAccount(f, "Bob");
    const auto [cat, catToken] = f.Anonymous();
    const DailyChallenge::Day day = Challenge().Of(kPastDay);
    // Recorded on the day's own seed and hero, which is what a daily ticket for that day stands
    // for.
    const CommandLog whole = RecordedRun(day.seed, day.hero);
    // Leaves room for the shorter runs cut from it: with 7 commands the half has 3, and the
    // prefixes of 3 and 2 commands exist too.
    ASSERT_GT(whole.commands.size(), 6u);
    const CommandLog shorter = Prefix(whole, whole.commands.size() / 2);
    // The expected order of the ranking rests on this difference in score.
    ASSERT_LT(shorter.finalScore, whole.finalScore);

    // Bob posts first and is alone in the ranking, so he gets rank 1. Ann's higher score then
    // takes rank 1 as well: the rank in an answer is the one at the time of posting, and Bob is
    // second in the list read later.
    const auto bobs = f.Post("/v1/runs", OnDailyTicket(shorter, bob, kPastDay).ToJson(), bobToken);
    ASSERT_EQ(bobs.status, 201) << bobs.text;
    EXPECT_EQ(bobs.body["daily"], kPastDay);
    EXPECT_EQ(bobs.body["daily_rank"], 1);
    const auto anns = f.Post("/v1/runs", OnDailyTicket(whole, ann, kPastDay).ToJson(), annToken);
    ASSERT_EQ(anns.status, 201) << anns.text;
    EXPECT_EQ(anns.body["daily_rank"], 1);
    // A run on an ordinary ticket is in no daily ranking.
    CommandLog ordinary = OnDailyTicket(Prefix(whole, 3), cat, "");
    const auto cats = f.Post("/v1/runs", ordinary.ToJson(), catToken);
    ASSERT_EQ(cats.status, 201) << cats.text;
    EXPECT_FALSE(cats.body.contains("daily"));
    EXPECT_FALSE(cats.body.contains("daily_rank"));

    // The daily run may rank all-time; Ann's record gives her shown name.
    const json annScore = {
        {"unique_id", ann}, {"display_name", "Ann"}, {"score", whole.finalScore}, {"character_type", day.hero}};
    const auto stored = f.Put("/v1/db/scores/" + ann, annScore.dump(), annToken);
    ASSERT_EQ(stored.status, 200) << stored.text;
    // The stored score points to the daily run, so one run counts in both rankings.
    EXPECT_EQ(stored.body["run_id"], anns.body["run_id"]);

    const std::string ranking = std::string("/v1/daily/") + kPastDay + "/ranking";
    const auto everyone = f.Get(ranking);
    ASSERT_EQ(everyone.status, 200) << everyone.text;
    // Compares the whole body, so an additional field or a third entry would fail as well. Cat's
    // run on an ordinary ticket must not appear, and `me` is null because no token was sent.
    EXPECT_EQ(everyone.body, json({{"date", kPastDay},
                                   {"top",
                                    {{{"rank", 1},
                                      {"display_name", "Ann"},
                                      {"hero", day.hero},
                                      {"score", whole.finalScore},
                                      {"run_id", anns.body["run_id"]}},
                                     {{"rank", 2},
                                      {"display_name", "Bob"},
                                      {"hero", day.hero},
                                      {"score", shorter.finalScore},
                                      {"run_id", bobs.body["run_id"]}}}},
                                   {"me", nullptr}}));
    EXPECT_EQ(f.Get(ranking, bobToken).body["me"],
              json({{"rank", 2}, {"score", shorter.finalScore}, {"run_id", bobs.body["run_id"]}}));
    // Cat is signed in but has no run in this ranking, which gives null and not an error.
    EXPECT_EQ(f.Get(ranking, catToken).body["me"], nullptr);
    EXPECT_EQ(f.Get(ranking + "?limit=1").body["top"].size(), 1u);
    // A valid day without runs gives an empty list, unlike the malformed days below, which are
    // refused.
    EXPECT_EQ(f.Get("/v1/daily/2026-12-29/ranking").body["top"], json::array());
    EXPECT_EQ(f.Get(ranking, "forged").status, 401);
    // Dates that do not exist or are not written strictly, then limits that are out of range,
    // empty or not a number.
    for (const std::string& bad :
         std::vector<std::string>{"/v1/daily/2026-12-32/ranking", "/v1/daily/2026-1-30/ranking",
                                  "/v1/daily/today/ranking", ranking + "?limit=0", ranking + "?limit=101",
                                  ranking + "?limit=ten", ranking + "?limit=", ranking + "?limit=-1"}) {
        const auto refused = f.Get(bad);
        EXPECT_EQ(refused.status, 400) << bad << ": " << refused.text;
        EXPECT_TRUE(refused.body["error"].is_string()) << bad;
    }

    // Anyone watches a ranking run: its log without the ticket replays to its score.
    const auto watched = f.Get("/v1/runs/" + anns.body["run_id"].get<std::string>());
    ASSERT_EQ(watched.status, 200) << watched.text.substr(0, 200);
    EXPECT_EQ(watched.body["run_id"], anns.body["run_id"]);
    EXPECT_EQ(watched.body["display_name"], "Ann");
    EXPECT_EQ(watched.body["hero"], day.hero);
    EXPECT_EQ(watched.body["score"], whole.finalScore);
    EXPECT_EQ(watched.body["turn"], whole.finalTurn);
    EXPECT_EQ(watched.body["daily"], kPastDay);
    // The time of posting is not known to the test, so only its form is checked.
    EXPECT_TRUE(std::regex_match(watched.body.value("date", ""), std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)")))
        << watched.body["date"];
    EXPECT_FALSE(watched.body["log"].contains("ticket"));
    std::string error;
    // Takes the log through the same parser a log file goes through and replays it here without
    // the server, so score and turn are confirmed from the commands and not just from the fields
    // of the answer.
    const auto log = CommandLog::FromJson(watched.body["log"].dump(), error);
    ASSERT_TRUE(log) << error;
    const auto replayed = Replay::Run(*log, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(replayed) << error;
    EXPECT_EQ(replayed->score, whole.finalScore);
    EXPECT_EQ(replayed->turn, whole.finalTurn);
    // A ranking run outside the daily challenge can be watched too; its day is null.
    EXPECT_EQ(f.Get("/v1/runs/" + cats.body["run_id"].get<std::string>()).body["daily"], nullptr);
    EXPECT_EQ(f.Get("/v1/runs/" + bobs.body["run_id"].get<std::string>()).body["display_name"], "Bob");

    // A run that did not rank, or none at all, cannot be watched.
    const auto unranked = f.Post("/v1/runs", Prefix(whole, 2).ToJson(), catToken);
    ASSERT_EQ(unranked.status, 201) << unranked.text;
    EXPECT_EQ(f.Get("/v1/runs/" + unranked.body["run_id"].get<std::string>()).status, 404);
    EXPECT_EQ(f.Get("/v1/runs/0123456789abcdef0123456789abcdef").status, 404);
    // Ids that are malformed get 400 and not 404: a dot, encoded dots, and 129 characters.
    for (const std::string& bad :
         std::vector<std::string>{"/v1/runs/bad.id", "/v1/runs/%2e%2e", "/v1/runs/" + std::string(129, 'a')}) {
        const auto refused = f.Get(bad);
        EXPECT_EQ(refused.status, 400) << bad << ": " << refused.text;
    }
}

// The store's name becomes part of each test's name, so a failure or a skip shows which store it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Stores, DailyTest,
                         ::testing::Values(TestDatabase::eKind::Sqlite, TestDatabase::eKind::Postgres),
                         [](const auto& info) { return std::string(TestDatabase::Name(info.param)); });

}  // namespace

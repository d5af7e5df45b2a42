#include "server/ServerFixture.h"

#include "support/RecordedRun.h"
#include "engine/Random.h"
#include "engine/ResourceStore.h"
#include "server/RunTicket.h"
#include "server/TicketedRun.h"
#include "sim/Replay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using json = nlohmann::json;

std::string Score(const std::string& uid, std::int64_t score, int hero) {
    return json{{"unique_id", uid}, {"display_name", "p"}, {"score", score}, {"character_type", hero}}.dump();
}

using TicketedRun::OnTicket;
using TicketedRun::Prefix;

using TicketedRun::kHour;
using TicketedRun::kTenMinutesMs;

TEST(RunCheckTest, OnlyARunPlayedOnItsPlayersTicketReachesTheRanking) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    const CommandLog played = RecordedRun(3, 1);
    ASSERT_GT(played.finalScore, 0);
    const CommandLog log = OnTicket(played, uid, kHour, kTenMinutesMs);
    const std::string mine = "/v1/db/scores/" + uid;

    // Without a verified run no score is taken.
    EXPECT_EQ(f.Put(mine, Score(uid, log.finalScore, 1), token).status, 403);
    EXPECT_EQ(f.Post("/v1/runs", log.ToJson()).status, 401);

    CommandLog tamperedScore = log;
    tamperedScore.finalScore += 1;
    CommandLog tamperedCommands = log;
    tamperedCommands.commands.resize(tamperedCommands.commands.size() / 2);
    tamperedCommands.commandMs.resize(tamperedCommands.commands.size());
    CommandLog otherContent = log;
    otherContent.content = "0000000000000000";
    for (const CommandLog* bad : {&tamperedScore, &tamperedCommands, &otherContent}) {
        const auto reply = f.Post("/v1/runs", bad->ToJson(), token);
        EXPECT_EQ(reply.status, 422) << reply.text;
        EXPECT_TRUE(reply.body["error"].is_string());
    }

    // A run without a ticket (offline, or a log of before tickets) is checked but does not rank.
    const auto unticketed = f.Post("/v1/runs", played.ToJson(), token);
    ASSERT_EQ(unticketed.status, 201) << unticketed.text;
    EXPECT_EQ(unticketed.body["ranked"], false);
    EXPECT_EQ(f.Put(mine, Score(uid, log.finalScore, 1), token).status, 403);

    const auto accepted = f.Post("/v1/runs", log.ToJson(), token);
    ASSERT_EQ(accepted.status, 201) << accepted.text;
    EXPECT_EQ(accepted.body["score"], log.finalScore);
    EXPECT_EQ(accepted.body["ranked"], true);
    EXPECT_TRUE(accepted.body["run_id"].is_string());

    // The score must be the verified one, with its hero, for this player.
    EXPECT_EQ(f.Put(mine, Score(uid, log.finalScore + 1, 1), token).status, 403);
    EXPECT_EQ(f.Put(mine, Score(uid, log.finalScore, 2), token).status, 403);
    EXPECT_EQ(f.Put(mine, Score("someone", log.finalScore, 1), token).status, 400);
    const auto [other, otherToken] = f.Anonymous();
    EXPECT_EQ(f.Put("/v1/db/scores/" + other, Score(other, log.finalScore, 1), otherToken).status, 403);
    EXPECT_EQ(f.Get("/v1/db/scores?orderBy=score&limitToLast=30").text, "null");

    // The service names the run behind the score; a run id the player sends is not taken.
    json sent = json::parse(Score(uid, log.finalScore, 1));
    sent["run_id"] = "made-up";
    const auto stored = f.Put(mine, sent.dump(), token);
    ASSERT_EQ(stored.status, 200) << stored.text;
    json expected = json::parse(Score(uid, log.finalScore, 1));
    expected["run_id"] = accepted.body["run_id"];
    EXPECT_EQ(stored.body, expected);
    EXPECT_EQ(f.Get("/v1/db/scores?orderBy=score&limitToLast=30").body, json::array({expected}));
    EXPECT_EQ(f.Get("/v1/db/scores").body, json({{uid, expected}}));
    EXPECT_EQ(f.Get(mine).body, expected);
}

// One player's verified log, posted again by that player or by others, with
// its ticket changed, or dressed as another run: none of it counts again.
TEST(RunCheckTest, ALogAndItsTicketCountOnceAndOnlyForTheirPlayer) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    const CommandLog log = OnTicket(RecordedRun(4, 1), uid, kHour, kTenMinutesMs);
    ASSERT_EQ(f.Post("/v1/runs", log.ToJson(), token).status, 201);

    const auto again = f.Post("/v1/runs", log.ToJson(), token);
    EXPECT_EQ(again.status, 409) << again.text;
    // The same game on a new ticket of the same seed.
    const auto retimed = f.Post("/v1/runs", OnTicket(log, uid, kHour - 1, kTenMinutesMs - 5).ToJson(), token);
    EXPECT_EQ(retimed.status, 409) << retimed.text;

    for (int i = 0; i < 3; ++i) {
        const auto [thief, thiefToken] = f.Anonymous();
        const auto stolen = f.Post("/v1/runs", log.ToJson(), thiefToken);
        EXPECT_EQ(stolen.status, 403) << stolen.text;
        EXPECT_EQ(f.Put("/v1/db/scores/" + thief, Score(thief, log.finalScore, 1), thiefToken).status, 403);
    }
}

TEST(RunCheckTest, ARankingRunIsRefusedWithTheReasonWhenItsTicketOrTimesDoNotHold) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    const CommandLog played = RecordedRun(6, 1);

    CommandLog otherSeed = OnTicket(played, uid, kHour, kTenMinutesMs);
    otherSeed.ticket = RunTicket{uid, played.seed + 1, played.hero, TokenSigner::Now() - kHour}.Sign(
        TokenSigner(ServerFixture::kSecret));
    CommandLog forged = OnTicket(played, uid, kHour, kTenMinutesMs);
    forged.ticket = RunTicket{uid, played.seed, played.hero, TokenSigner::Now() - kHour}.Sign(
        TokenSigner("another-secret-0123456789abcdef"));
    CommandLog untimed = OnTicket(played, uid, kHour, kTenMinutesMs);
    untimed.commandMs.clear();
    CommandLog backwards = OnTicket(played, uid, kHour, kTenMinutesMs);
    std::swap(backwards.commandMs.front(), backwards.commandMs.back());
    const struct {
        const char* name;
        CommandLog log;
        const char* reason;
    } cases[] = {
        {"a seed not from its ticket", otherSeed, "seed"},
        {"a ticket this service did not sign", forged, "not one this service issued"},
        {"no command times", untimed, "\"ms\""},
        {"times that go backwards", backwards, "backwards"},
        {"faster than the animations", OnTicket(played, uid, kHour, 500), "faster than"},
        {"longer than the ticket's age", OnTicket(played, uid, 60, kTenMinutesMs), "ticket's age"},
        {"an expired ticket", OnTicket(played, uid, 30 * 24 * kHour, kTenMinutesMs), "expired"},
    };
    for (const auto& c : cases) {
        const auto reply = f.Post("/v1/runs", c.log.ToJson(), token);
        EXPECT_EQ(reply.status, 422) << c.name << ": " << reply.text;
        EXPECT_NE(reply.body.value("error", "").find(c.reason), std::string::npos) << c.name << ": " << reply.text;
    }
    // None of them was counted: the honest run on the same ticket still goes in.
    EXPECT_EQ(f.Post("/v1/runs", OnTicket(played, uid, kHour, kTenMinutesMs).ToJson(), token).status, 201);
}

// The player may run the play screen's animations up to four times faster,
// so a quick player's run takes well under half of what they last at the
// normal speed; only a pace no animation speed allows is a bot's.
TEST(RunCheckTest, ARunPlayedAtTheFastestAnimationSpeedRanks) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    const CommandLog played = RecordedRun(8, 1);
    std::string error;
    const auto replayed = Replay::Run(played, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(replayed) << error;
    const auto normalMs = static_cast<std::int64_t>(replayed->seconds * 1000.0);
    ASSERT_GT(normalMs, 1000);
    const auto [bot, botToken] = f.Anonymous();
    const auto scripted = f.Post("/v1/runs", OnTicket(played, bot, kHour, normalMs / 20).ToJson(), botToken);
    EXPECT_EQ(scripted.status, 422) << scripted.text;
    const auto quick = f.Post("/v1/runs", OnTicket(played, uid, kHour, normalMs * 3 / 10).ToJson(), token);
    EXPECT_EQ(quick.status, 201) << quick.text;
}

// The whole way as the game goes: the service chooses the seed, the run is played on it in real time.
TEST(RunCheckTest, ARunOnATicketFromTheServiceRanks) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    EXPECT_EQ(f.Post("/v1/runs/ticket", R"({"hero":1})").status, 401);
    for (const char* bad : {"{}", R"({"hero":"1"})", R"({"hero":0})", "[1]"}) {
        EXPECT_EQ(f.Post("/v1/runs/ticket", bad, token).status, 400) << bad;
    }
    const auto issued = f.Post("/v1/runs/ticket", R"({"hero":1})", token);
    ASSERT_EQ(issued.status, 201) << issued.text;
    const auto ticket = RunTicket::Verify(TokenSigner(ServerFixture::kSecret), issued.body.value("ticket", ""));
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->uid, uid);
    EXPECT_EQ(ticket->hero, 1);
    EXPECT_EQ(issued.body["seed"], ticket->seed);
    // Another ticket has another seed.
    EXPECT_NE(f.Post("/v1/runs/ticket", R"({"hero":1})", token).body["seed"], ticket->seed);

    CommandLog log = Prefix(RecordedRun(ticket->seed, 1), 4);
    ASSERT_GT(log.finalTurn, 0);
    log.ticket = issued.body["ticket"];
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < log.commands.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const auto elapsed = std::chrono::steady_clock::now() - start;
        log.commandMs.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    const auto accepted = f.Post("/v1/runs", log.ToJson(), token);
    ASSERT_EQ(accepted.status, 201) << accepted.text;
    EXPECT_EQ(accepted.body["ranked"], true);
    EXPECT_EQ(f.Put("/v1/db/scores/" + uid, Score(uid, log.finalScore, 1), token).status, 200);
}

TEST(RunCheckTest, MalformedLogsAreRefusedWithA4xx) {
    // Room for a log nested 100,000 deep.
    ServerConfig config;
    config.maxBodyBytes = 1 << 20;
    ServerFixture f("", config);
    const auto [uid, token] = f.Anonymous();
    std::string deepCommand = R"({"format":"tapcrawl-run","version":1,"program":"p","content":"c","seed":1,"hero":1,)"
                              R"("final":{"score":0,"turn":0},"commands":[)";
    deepCommand += std::string(100000, '[') + std::string(100000, ']') + "]}";
    const std::string cases[] = {
        "{not a log",
        R"({"format":1})",
        R"({"format":"tapcrawl-run","version":"1"})",
        R"({"format":"tapcrawl-run","version":1,"seed":"x"})",
        R"({"format":"tapcrawl-run","version":1,"program":"p","content":"c","seed":1,"hero":1,)"
        R"("final":[],"commands":[]})",
        R"({"format":"tapcrawl-run","version":1,"program":"p","content":"c","seed":1,"hero":1,)"
        R"("final":{"score":0,"turn":0},"commands":[{"tap":[0,1],"ms":"soon"}]})",
        R"({"format":"tapcrawl-run","version":1,"program":"p","content":"c","seed":1,"hero":1,)"
        R"("final":{"score":0,"turn":0},"ticket":7,"commands":[]})",
        deepCommand,
    };
    for (const std::string& body : cases) {
        const auto reply = f.Post("/v1/runs", body, token);
        EXPECT_EQ(reply.status, 400) << body.substr(0, 120) << ": " << reply.text.substr(0, 200);
    }
    // The server is still there.
    EXPECT_EQ(f.Get("/healthz").status, 200);
}

// The game embeds the service: checking a run must leave the embedding
// process's rule generator (and the rest of its play state) untouched.
TEST(RunCheckTest, ACheckLeavesTheEmbeddingProcesssRulesAlone) {
    const CommandLog log = RecordedRun(3, 1);
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    // Seeded after the fixture and the sign-in, so that the posted run is what could move the
    // generator. One extra draw or a reseed would shift the eight values compared below.
    Random::Rules().Seed(77);
    Random expected;
    expected.Seed(77);
    const auto accepted = f.Post("/v1/runs", log.ToJson(), token);
    ASSERT_EQ(accepted.status, 201) << accepted.text;
    for (int draw = 0; draw < 8; ++draw) {
        EXPECT_EQ(Random::Rules().NextU32(), expected.NextU32());
    }
}

}  // namespace

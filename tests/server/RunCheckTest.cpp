/*
 * Drives the run check over HTTP: a recorded command log is posted to /v1/runs, and the matching
 * score can be put under the player's scores node once that log was accepted. The order of
 * requests matters, because the refusals and the empty ranking are checked before the one good
 * put. A second test posts a log to a server living in the same process and compares the global
 * rule generator with a private twin.
 */
#include "server/ServerFixture.h"

#include "support/RecordedRun.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::json;

std::string Score(const std::string& uid, std::int64_t score, int hero) {
    return json{{"unique_id", uid}, {"display_name", "p"}, {"score", score}, {"character_type", hero}}.dump();
}

TEST(RunCheckTest, OnlyAReplayedRunsScoreReachesTheRanking) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    const CommandLog log = RecordedRun(3, 1);
    ASSERT_GT(log.finalScore, 0);
    const std::string mine = "/v1/db/scores/" + uid;

    // Without a verified run no score is taken.
    EXPECT_EQ(f.Put(mine, Score(uid, log.finalScore, 1), token).status, 403);
    EXPECT_EQ(f.Post("/v1/runs", log.ToJson()).status, 401);

    // Each copy breaks one thing: the claimed score is one too high, the second half of the
    // commands is gone, or the content value differs. All three still parse as logs, hence 422 and
    // not the 400 that unparsable text gets below.
    CommandLog tamperedScore = log;
    tamperedScore.finalScore += 1;
    CommandLog tamperedCommands = log;
    tamperedCommands.commands.resize(tamperedCommands.commands.size() / 2);
    CommandLog otherContent = log;
    otherContent.content = "0000000000000000";
    for (const CommandLog* bad : {&tamperedScore, &tamperedCommands, &otherContent}) {
        const auto reply = f.Post("/v1/runs", bad->ToJson(), token);
        EXPECT_EQ(reply.status, 422) << reply.text;
        EXPECT_TRUE(reply.body["error"].is_string());
    }
    EXPECT_EQ(f.Post("/v1/runs", "{not a log", token).status, 400);

    const auto accepted = f.Post("/v1/runs", log.ToJson(), token);
    ASSERT_EQ(accepted.status, 201) << accepted.text;
    EXPECT_EQ(accepted.body["score"], log.finalScore);
    EXPECT_TRUE(accepted.body["run_id"].is_string());

    // The score must be the verified one, with its hero, for this player.
    EXPECT_EQ(f.Put(mine, Score(uid, log.finalScore + 1, 1), token).status, 403);
    EXPECT_EQ(f.Put(mine, Score(uid, log.finalScore, 2), token).status, 403);
    EXPECT_EQ(f.Put(mine, Score("someone", log.finalScore, 1), token).status, 400);
    const auto [other, otherToken] = f.Anonymous();
    EXPECT_EQ(f.Put("/v1/db/scores/" + other, Score(other, log.finalScore, 1), otherToken).status, 403);
    // A ranking without entries reads as the text null, so this shows that no refused put left a
    // score behind.
    EXPECT_EQ(f.Get("/v1/db/scores?orderBy=score&limitToLast=30").text, "null");

    ASSERT_EQ(f.Put(mine, Score(uid, log.finalScore, 1), token).status, 200);
    const auto top = f.Get("/v1/db/scores?orderBy=score&limitToLast=30");
    EXPECT_EQ(top.body, json::array({json::parse(Score(uid, log.finalScore, 1))}));
    EXPECT_EQ(f.Get(mine).body, json::parse(Score(uid, log.finalScore, 1)));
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

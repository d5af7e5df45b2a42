/*
 * Whole runs are played by the named bots in process, then checked for how they end, how they
 * score and whether a shared resource store alters them. PlayRuns opens a new session for each run
 * and collects the results that the first two tests judge. The last test opens its own sessions,
 * because it also needs each run's command log, log lines and cues.
 */
#include "sim/BotRun.h"
#include "sim/Bots.h"
#include "sim/PlaySession.h"

#include <gtest/gtest.h>

namespace {

// Seeds count up from firstSeed, so 40 with 2 runs plays seeds 40 and 41. A run that fails is
// reported and left out, so the list can be shorter than runs.
std::vector<RunResult> PlayRuns(const char* bot, int hero, std::uint64_t firstSeed, int runs) {
    std::vector<RunResult> results;
    const auto player = Bots::Create(bot);
    SessionOptions options;
    options.capture = false;
    for (int i = 0; i < runs; ++i) {
        std::string error;
        auto session = PlaySession::Open(options, error);
        const auto result = BotRun::Play(*session, *player, firstSeed + static_cast<std::uint64_t>(i), hero, error);
        EXPECT_TRUE(result) << error;
        if (result) {
            results.push_back(*result);
        }
    }
    return results;
}

// An empty list gives 0 instead of a division by zero.
double MeanScore(const std::vector<RunResult>& results) {
    double total = 0.0;
    for (const RunResult& result : results) {
        total += result.score;
    }
    return results.empty() ? 0.0 : total / static_cast<double>(results.size());
}

}  // namespace

TEST(BotTest, EveryHeroPlaysToItsDeathWithOneRevive) {
    for (const char* bot : {"greedy", "random"}) {
        for (int hero = 1; hero <= 5; ++hero) {
            SCOPED_TRACE(std::string(bot) + " hero " + std::to_string(hero));
            for (const RunResult& result : PlayRuns(bot, hero, 40, 2)) {
                EXPECT_TRUE(result.revived);
                EXPECT_NE(result.cause, "stuck");
                EXPECT_NE(result.cause, "command limit");
                EXPECT_FALSE(result.cause.empty());
                EXPECT_GT(result.turn, 1);
            }
        }
    }
}

// Both bots get seeds 500 to 509 and hero 1, so they meet the same starts. The bound is strict: a
// random mean of 100 needs a greedy mean above 200, and two means of 0 fail.
TEST(BotTest, TheGreedyBotOutscoresTheRandomOneOnTheSameSeeds) {
    const auto greedy = PlayRuns("greedy", 1, 500, 10);
    const auto random = PlayRuns("random", 1, 500, 10);
    EXPECT_GT(MeanScore(greedy), 2.0 * MeanScore(random));
}

// A batch's sessions share one resource store; what was looked up for an
// earlier run must change nothing in a later one, down to the log lines and cues.
TEST(BotTest, SessionsSharingAResourceStorePlayAsSessionsWithTheirOwn) {
    SessionOptions own;
    SessionOptions sharing;
    sharing.resources = std::make_shared<ResourceStore>(sharing.content);
    for (const char* bot : {"greedy", "random"}) {
        const auto player = Bots::Create(bot);
        for (std::uint64_t seed = 21; seed <= 23; ++seed) {
            SCOPED_TRACE(std::string(bot) + " seed " + std::to_string(seed));
            std::vector<std::string> plays;
            // The order matters below: plays[0] comes from the session with its own store,
            // plays[1] from the sharing one.
            for (const SessionOptions* options : {&own, &sharing}) {
                std::string error;
                auto session = PlaySession::Open(*options, error);
                ASSERT_TRUE(session) << error;
                CommandLog log;
                const auto result = BotRun::Play(*session, *player, seed, 2, error, &log);
                ASSERT_TRUE(result) << error;
                // Everything a run leaves behind goes into one string, so a single comparison
                // covers it all.
                std::string play = result->ToJson().dump() + log.ToJson();
                for (const std::string& line : session->TakeLogLines()) {
                    play += "\n" + line;
                }
                for (const std::string& cue : session->TakeCues()) {
                    play += "\n" + cue;
                }
                plays.push_back(std::move(play));
            }
            EXPECT_EQ(plays[0], plays[1]);
        }
    }
    // Each session is destroyed at the end of its loop pass, which leaves the pointer in sharing
    // as the one owner.
    EXPECT_EQ(sharing.resources.use_count(), 1) << "no session keeps the store once closed";
}

/*
 * Ten made-up results with easily worked totals are summarised, and the figures are compared with
 * values computed by hand.
 */
#include "sim/RunSummary.h"

#include <gtest/gtest.h>

TEST(RunSummaryTest, CountsLevelsAndCausesAndTakesNearestRankPercentiles) {
    RunBatch::Outcome outcome;
    outcome.seconds = 2.0;
    for (int i = 1; i <= 10; ++i) {
        RunResult result;
        result.seed = static_cast<std::uint64_t>(i);
        // Runs 1 to 4 end on level 1, runs 5 to 9 on level 2 and run 10 on level 5, hence the
        // counts 4, 5 and 1.
        result.level = i <= 4 ? 1 : i <= 9 ? 2 : 5;
        result.turn = 11;  // ten turns played
        result.score = i * 10;
        result.cause = i % 2 == 0 ? "poison" : "fight Monster";
        result.revived = i > 7;
        outcome.results.push_back(result);
    }
    BatchOptions options;
    const auto summary = RunSummary::Of(options, outcome);
    EXPECT_EQ(summary["runs"], 10);
    EXPECT_EQ(summary["turns"]["total"], 100);
    EXPECT_EQ(summary["levels"], (nlohmann::ordered_json{{"1", 4}, {"2", 5}, {"5", 1}}));
    EXPECT_EQ(summary["score"]["mean"], 55.0);
    // The scores run from 10 to 100. Nearest rank picks an actual score: rank 5 of 10 is 50 and
    // rank 9 is 90, while the mean is 550 / 10 = 55.
    EXPECT_EQ(summary["score"]["median"], 50);
    EXPECT_EQ(summary["score"]["p90"], 90);
    EXPECT_EQ(summary["death_causes"], (nlohmann::ordered_json{{"fight Monster", 5}, {"poison", 5}}));
    EXPECT_EQ(summary["revived"], 3);
    // 100 turns in 2 seconds.
    EXPECT_EQ(summary["turns_per_second"], 50.0);
}

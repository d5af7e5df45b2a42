/*
 * Builds ten made-up runs by formula and checks the summary drawn from them against figures worked
 * out by hand. Level, cause, score, offer and revival all follow from the run number i, so each
 * expected count can be traced back to the runs behind it.
 */
#include "sim/RunSummary.h"

#include <gtest/gtest.h>

TEST(RunSummaryTest, CountsLevelsAndCausesAndTakesNearestRankPercentiles) {
    RunBatch::Outcome outcome;
    outcome.seconds = 2.0;
    for (int i = 1; i <= 10; ++i) {
        RunResult result;
        result.seed = static_cast<std::uint64_t>(i);
        // Runs 1 to 4 end on level 1, runs 5 to 9 on level 2 and run 10 on level 5.
        result.level = i <= 4 ? 1 : i <= 9 ? 2 : 5;
        result.turn = 11;  // ten turns played
        result.score = i * 10;
        result.cause = i % 2 == 0 ? "poison" : "fight Monster";
        result.revived = i > 7;
        // Runs that cleared level 1 saw an offer: 4 gold against 6 in run 5, 6 or more in the others.
        if (result.level > 1) {
            result.firstOffer = FirstOffer{i == 5 ? 4 : i, 6, i != 5};
        }
        for (int level = 1; level <= result.level; ++level) {
            result.cards[level] = KindWaiting{{eCardType::Monster, level}, {eCardType::Potion, 1}};
        }
        outcome.results.push_back(result);
    }
    BatchOptions options;
    const auto summary = RunSummary::Of(options, outcome);
    EXPECT_EQ(summary["runs"], 10);
    EXPECT_EQ(summary["turns"]["total"], 100);
    EXPECT_EQ(summary["levels"], (nlohmann::ordered_json{{"1", 4}, {"2", 5}, {"5", 1}}));
    EXPECT_EQ(summary["score"]["mean"], 55.0);
    // The scores are 10 to 100. Nearest rank takes a score that occurred: the 5th of ten for the
    // median, 50, and the 9th for p90, 90. Averaging the middle two would give 55.
    EXPECT_EQ(summary["score"]["median"], 50);
    EXPECT_EQ(summary["score"]["p90"], 90);
    EXPECT_EQ(summary["death_causes"], (nlohmann::ordered_json{{"fight Monster", 5}, {"poison", 5}}));
    // On level 2 the odd runs 5, 7 and 9 fell in a fight and the even runs 6 and 8 to poison.
    EXPECT_EQ(summary["ends"], (nlohmann::ordered_json{{"1", {{"fight Monster", 2}, {"poison", 2}}},
                                                        {"2", {{"fight Monster", 3}, {"poison", 2}}},
                                                        {"5", {{"poison", 1}}}}));
    EXPECT_EQ(summary["first_offer"]["runs"], 6);
    EXPECT_EQ(summary["first_offer"]["affordable"], 5);
    // ordered_json compares keys in order, so 10 must come last, by number; sorted as text it
    // would come first.
    EXPECT_EQ(summary["first_offer"]["gold"],
              (nlohmann::ordered_json{{"4", 1}, {"6", 1}, {"7", 1}, {"8", 1}, {"9", 1}, {"10", 1}}));
    EXPECT_EQ(summary["first_offer"]["cheapest"], (nlohmann::ordered_json{{"6", 6}}));
    // Level 2 was played by the six runs that reached it, level 5 by one; kinds without cards are left out.
    EXPECT_EQ(summary["cards"]["1"], (nlohmann::ordered_json{{"runs", 10}, {"Monster", 10}, {"Potion", 10}}));
    // Six runs with two monsters each on level 2 make 12.
    EXPECT_EQ(summary["cards"]["2"], (nlohmann::ordered_json{{"runs", 6}, {"Monster", 12}, {"Potion", 6}}));
    EXPECT_EQ(summary["cards"]["5"], (nlohmann::ordered_json{{"runs", 1}, {"Monster", 5}, {"Potion", 1}}));
    EXPECT_EQ(summary["revived"], 3);
    // Ten runs of ten turns in 2.0 seconds.
    EXPECT_EQ(summary["turns_per_second"], 50.0);
}

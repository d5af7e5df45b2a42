/*
 * Checks the run's counters without a stage: the values Start sets, which changes reach the
 * subscribers, and how play time is rounded. StageProps keeps reading the caller's clock variable,
 * so assigning to it moves time.
 */
#include "stage/StageProps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StagePropsTest, FreshCountersAreUnsetUntilStart) {
    float clock = 12.0f;
    StageProps props(clock);
    EXPECT_EQ(props.Level, -1);
    EXPECT_EQ(props.Turn, -1);
    props.Start();
    EXPECT_EQ(props.Level, 1);
    EXPECT_EQ(props.Turn, 1);
    EXPECT_EQ(props.StageTurn, 1);
    EXPECT_EQ(props.Score, 0);
    EXPECT_EQ(props.Gold, 0);
    EXPECT_EQ(props.Kill, 0);
    EXPECT_EQ(props.StartTime, 12.0f);
    EXPECT_EQ(props.DeadTime, -1.0f);
    EXPECT_EQ(props.StartRank, -1);
}

TEST(StagePropsTest, ChangesAreAnnouncedOnceInSubscriptionOrderAndOnlyWhenTheyChange) {
    float clock = 0.0f;
    StageProps props(clock);
    props.Start();
    std::vector<std::string> heard;
    props.OnTurnChanged.Add([&](int turn) { heard.push_back("a" + std::to_string(turn)); });
    props.OnTurnChanged.Add([&](int turn) { heard.push_back("b" + std::to_string(turn)); });
    props.OnScoreChanged.Add([&](int score) { heard.push_back("s" + std::to_string(score)); });

    props.SetTurn(5);
    props.AddTurn(1);
    props.AddScore(0);
    props.SetScore(0);
    props.AddScore(3);
    props.AddKill(1);  // plain counters announce nothing
    // Adding or setting 0 leaves the score at 0, so neither call appears here.
    EXPECT_EQ(heard, (std::vector<std::string>{"a5", "b5", "a6", "b6", "s3"}));

    props.Stop();
    // Stop has dropped the subscribers, but the counter still goes from 6 to 7.
    props.AddTurn(1);
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(props.Turn, 7);
}

TEST(StagePropsTest, PlayMinutesRoundUpToTheDeathOrToNow) {
    float clock = 100.0f;
    StageProps props(clock);
    props.Start();
    EXPECT_EQ(props.GetPlayMin(), 0);
    clock = 161.0f;
    // 61 seconds since the start make 2 minutes.
    EXPECT_EQ(props.GetPlayMin(), 2);
    props.SetDeadTime(130.0f);
    clock = 1000.0f;
    // Death at 130 fixes the time at 30 seconds, however far the clock runs on.
    EXPECT_EQ(props.GetPlayMin(), 1);
    props.SetDeadTime(-1.0f);  // revived: the clock counts again
    // 900 seconds are exactly 15 minutes, so nothing is rounded up.
    EXPECT_EQ(props.GetPlayMin(), 15);
}

}  // namespace

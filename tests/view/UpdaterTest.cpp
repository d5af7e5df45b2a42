/*
 * Checks a timer that rises, holds and falls, by advancing it to known times and reading its ratio
 * and phase. Most cases use 0.1 s up, 0.2 s on and 0.1 s down, a cycle of 0.4 s. The edge cases
 * cover running past the end, looping, early fade-out, and zero or negative lengths.
 */
#include "view/Updater.h"

#include <gtest/gtest.h>

namespace {

struct Point {
    float elapsed;
    float ratio;
    bool up, on, down, finished;
};

TEST(UpdaterTest, RatioAndPhaseAtPointsOfTheCycle) {
    // In the third row 0.05 s of the 0.1 s fall remains, giving 0.5. In the last row the timer is
    // finished but still reports the down phase.
    const Point points[] = {
        {0.05f, 0.5f, true, false, false, false},
        {0.25f, 1.0f, false, true, false, false},
        {0.35f, 0.5f, false, false, true, false},
        {0.45f, 0.0f, false, false, true, true},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.elapsed);
        Updater timer(0.1f, 0.2f, 0.1f);
        timer.Update(point.elapsed);
        EXPECT_NEAR(timer.GetRatio(), point.ratio, 1e-5f);
        EXPECT_EQ(timer.IsUp(), point.up);
        EXPECT_EQ(timer.IsOn(), point.on);
        EXPECT_EQ(timer.IsDown(), point.down);
        EXPECT_EQ(timer.IsFinished(), point.finished);
    }
}

TEST(UpdaterTest, ClockStopsOncePastTheEnd) {
    Updater timer(0.1f, 0.2f, 0.1f);
    timer.Update(0.45f);
    timer.Update(1.0f);
    // The overshoot to 0.45 is kept, not cut back to 0.4; later updates are ignored.
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.45f);
    EXPECT_FLOAT_EQ(timer.GetCycle(), 0.4f);
}

TEST(UpdaterTest, ZeroLengthTimerNeverAdvancesNorFinishes) {
    Updater timer(0.0f, 0.0f, 0.0f);
    timer.Update(5.0f);
    EXPECT_EQ(timer.Elapsed(), 0.0f);
    EXPECT_EQ(timer.GetRatio(), 0.0f);
    // Code that waits for IsFinished would wait forever on such a timer.
    EXPECT_FALSE(timer.IsFinished());
}

TEST(UpdaterTest, LoopingTimerWrapsAndNeverFinishes) {
    Updater timer(0.1f, 0.2f, 0.1f, true);
    timer.Update(0.45f);
    // 0.45 wraps by one cycle of 0.4, leaving 0.05.
    EXPECT_NEAR(timer.Elapsed(), 0.05f, 1e-5f);
    EXPECT_NEAR(timer.GetRatio(), 0.5f, 1e-4f);
    EXPECT_FALSE(timer.IsFinished());
}

TEST(UpdaterTest, FadeOutJumpsToTheDownPhaseOnlyFromBeforeIt) {
    Updater rising(0.1f, 0.2f, 0.1f);
    rising.Update(0.05f);
    rising.FadeOut();
    // The down phase starts at 0.1 + 0.2 = 0.3. A timer already past that point must not be moved
    // back.
    EXPECT_FLOAT_EQ(rising.Elapsed(), 0.3f);

    Updater falling(0.1f, 0.2f, 0.1f);
    falling.Update(0.35f);
    falling.FadeOut();
    EXPECT_FLOAT_EQ(falling.Elapsed(), 0.35f);
}

TEST(UpdaterTest, NegativeLengthsCountAsZero) {
    Updater timer(-1.0f, 0.2f, 0.1f);
    EXPECT_EQ(timer.UpSec, 0.0f);
    EXPECT_FLOAT_EQ(timer.GetCycle(), 0.3f);
    timer.Update(0.1f);
    // With no rise, 0.1 s is already inside the on phase.
    EXPECT_FLOAT_EQ(timer.GetRatio(), 1.0f);
}

}  // namespace

/*
 * Checks the two throttles on times passed in by hand, so nothing sleeps and the waits can be
 * worked out exactly. ThrottleTable keeps a token bucket per key, and Take returns 0 when the cost
 * is paid or else the seconds to wait. FailureBackoff counts failures per name, and Wait tells how
 * long that name is held off. Both forget keys to stay within a size limit.
 */
#include "server/FailureBackoff.h"
#include "server/ThrottleTable.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = TokenBucket::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(ThrottleTest, ABucketLetsItsBurstThroughThenRefillsAtItsRate) {
    const Clock::time_point t0 = Clock::now();
    ThrottleTable table({3.0, 2.0}, 100);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.Take("a", 1.0, t0), 0.0) << i;
    }
    // The bucket is empty and refills 2 tokens a second, so one token takes 0.5 s. The refusal
    // itself costs nothing, or the take at 500 ms would fail too.
    EXPECT_NEAR(table.Take("a", 1.0, t0), 0.5, 1e-9);
    EXPECT_EQ(table.Take("b", 1.0, t0), 0.0) << "each key has its own bucket";
    EXPECT_EQ(table.Take("a", 1.0, t0 + milliseconds(500)), 0.0);
    EXPECT_GT(table.Take("a", 1.0, t0 + milliseconds(500)), 0.0);
    // A cost above the capacity waits for a full bucket and then goes through.
    EXPECT_NEAR(table.Take("c", 1.0, t0), 0.0, 1e-9);
    // Two of 3 tokens are left, so the bucket is full again in 0.5 s.
    EXPECT_NEAR(table.Take("c", 50.0, t0), 0.5, 1e-9);
    EXPECT_EQ(table.Take("c", 50.0, t0 + seconds(1)), 0.0);
}

TEST(ThrottleTest, MemoryStaysBoundedWhateverTheKeys) {
    const Clock::time_point t0 = Clock::now();
    // At 0.001 tokens a second no bucket refills here, so the limit of 1000 has to do the
    // forgetting.
    ThrottleTable table({2.0, 0.001}, 1000);
    for (int i = 0; i < 100000; ++i) {
        table.Take("address-" + std::to_string(i), 2.0, t0);
    }
    EXPECT_LE(table.Size(), 1000u);
    // A key that comes back before it is forgotten is still held.
    EXPECT_GT(table.Take("address-99999", 1.0, t0), 0.0);
    // A bucket that is full again is forgotten at once.
    ThrottleTable light({5.0, 1.0}, 1000);
    light.Take("x", 1.0, t0);
    EXPECT_EQ(light.Size(), 1u);
    // 4 tokens plus 10 s of refill are capped at 5, a full bucket.
    light.Take("x", 0.0, t0 + seconds(10));
    EXPECT_EQ(light.Size(), 0u);

    FailureBackoff backoff({1, 1.0, 60.0, 10});
    for (int i = 0; i < 1000; ++i) {
        backoff.Fail("name-" + std::to_string(i), t0);
        backoff.Fail("name-" + std::to_string(i), t0);
    }
    EXPECT_GT(backoff.Wait("name-999", t0), 0.0);
    EXPECT_EQ(backoff.Wait("name-0", t0), 0.0) << "the oldest names were forgotten";
}

TEST(ThrottleTest, FailuresPastTheFreeOnesDoubleTheWaitUpToTheCeiling) {
    const Clock::time_point t0 = Clock::now();
    FailureBackoff backoff({2, 1.0, 5.0, 100});
    backoff.Fail("ann", t0);
    backoff.Fail("ann", t0);
    EXPECT_EQ(backoff.Wait("ann", t0), 0.0);
    // Two failures are free; then the wait doubles from 1 s, and the 8 after 4 is cut to 5.
    const double expected[] = {1.0, 2.0, 4.0, 5.0, 5.0};
    for (const double wait : expected) {
        backoff.Fail("ann", t0);
        EXPECT_NEAR(backoff.Wait("ann", t0), wait, 1e-6);
    }
    EXPECT_EQ(backoff.Wait("ann", t0 + seconds(6)), 0.0);
    backoff.Succeed("ann");
    backoff.Fail("ann", t0);
    EXPECT_EQ(backoff.Wait("ann", t0), 0.0) << "a right password starts the count again";
    // A streak long past is forgotten.
    backoff.Fail("bob", t0);
    backoff.Fail("bob", t0);
    // As a third failure in a row this would cost 1 s, but after an hour it counts as a first.
    backoff.Fail("bob", t0 + seconds(3600));
    EXPECT_EQ(backoff.Wait("bob", t0 + seconds(3600)), 0.0);
}

}  // namespace

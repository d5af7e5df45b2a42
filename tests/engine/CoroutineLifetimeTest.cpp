#include "support/TestWorld.h"

#include "engine/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A closure that owns something cannot become a condition: gcc 12 would
// destroy it twice inside the co_await expression.
using OwningClosure = decltype([job = std::make_shared<int>()] { return *job == 1; });
using BorrowingClosure = decltype([](std::shared_ptr<int>* job) { return [job] { return **job == 1; }; }(nullptr));
static_assert(!std::is_constructible_v<WaitUntil, OwningClosure>);
static_assert(std::is_constructible_v<WaitUntil, BorrowingClosure>);

// A job shared between the sequence that waits on it and the one that ends
// it, the way a cloud job is shared with its queue: the sequence's waits must
// leave its count alone.
struct Waiter : Component {
    std::shared_ptr<int> job = std::make_shared<int>(0);
    long ownersWhileWaiting = 0;
    bool done = false;

    Coroutine Outer() {
        co_await WaitUntil{[this] { return *job >= 0; }};
        co_await Inner(std::string(40, 'u'));
    }
    Coroutine Inner(std::string id) {
        std::shared_ptr<int> mine = job;
        co_await WaitUntil{[&mine] { return *mine == 1; }};
        ownersWhileWaiting = mine.use_count();
        co_await WaitUntil{[&mine, &id] { return *mine == 1 && id.size() == 40; }};
        co_await NextFrame{};
        done = true;
    }
};

TEST(CoroutineLifetimeTest, ConditionsOnAnInnerSequencesLocalsLeaveTheirOwnersAlone) {
    TestWorld t;
    auto& waiter = t.world.CreateObject("w").AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.Outer());
    t.Step(3);
    EXPECT_EQ(waiter.job.use_count(), 2) << "the waiting sequence holds one share";
    *waiter.job = 1;
    t.Step(5);
    EXPECT_TRUE(waiter.done);
    EXPECT_EQ(waiter.ownersWhileWaiting, 2);
    EXPECT_EQ(waiter.job.use_count(), 1) << "the ended sequence gave its share back, once";
}

}  // namespace

/*
 * Drives coroutines on a test world frame by frame and checks the order in which they resume.
 * Starting one runs it at once up to its first unmet wait, and later steps carry it on. Recorder's
 * event list is the shared trace: its sequence appends to it between waits, and the tests compare
 * it after each step. The last test runs the same sequence through coarse catch-up frames, which a
 * counting component ends.
 */
#include "support/TestWorld.h"

#include "engine/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder : Component {
    std::vector<std::string> events;
    bool flag = false;

    Coroutine Sequence() {
        events.push_back("begin");
        co_await WaitSeconds{0.3f};
        events.push_back("after-wait " + std::to_string(GetTime().frameCount));
        co_await WaitUntil{[this] { return flag; }};
        events.push_back("after-flag");
        co_await Inner();
        events.push_back("end");
    }
    Coroutine Inner() {
        events.push_back("inner");
        co_await NextFrame{};
        events.push_back("inner-done");
    }
};

TEST(SchedulerTest, StepSequenceWaitsOnTimeConditionsAndInnerSequences) {
    TestWorld t;
    auto& recorder = t.world.CreateObject("r").AddComponent<Recorder>();
    recorder.StartCoroutine(recorder.Sequence());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"begin"});

    // 60 frames per second: 0.3 s have passed in the 18th frame (frame count 17).
    t.Step(17);
    EXPECT_EQ(recorder.events.size(), 1u);
    t.Step(2);
    ASSERT_EQ(recorder.events.size(), 2u);
    // Two frames were stepped, so the recorded number pins the resume to the first of them: 17/60
    // s is about 0.283, 18/60 s is 0.3.
    EXPECT_EQ(recorder.events[1], "after-wait 17");

    t.Step(5);
    EXPECT_EQ(recorder.events.size(), 2u);
    recorder.flag = true;
    t.Step();
    // Inner starts in the same frame that sees the flag, and its NextFrame then holds both
    // sequences until the next step.
    EXPECT_EQ(recorder.events.back(), "inner");
    t.Step();
    EXPECT_EQ(recorder.events.back(), "end");
    EXPECT_EQ(t.world.GetScheduler().Count(), 0u);
}

TEST(SchedulerTest, ConditionAlreadyTrueGoesOnAtOnce) {
    TestWorld t;
    auto& recorder = t.world.CreateObject("r").AddComponent<Recorder>();
    recorder.flag = true;
    // The recorder is a parameter, not a capture, because a coroutine frame keeps its parameters
    // but not its lambda's captures.
    auto routine = [](Recorder& r) -> Coroutine {
        co_await WaitUntil{[&r] { return r.flag; }};
        r.events.push_back("through");
    };
    recorder.StartCoroutine(routine(recorder));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"through"});
}

TEST(SchedulerTest, SequenceEndsWithItsObject) {
    TestWorld t;
    SceneObject& object = t.world.CreateObject("r");
    auto& recorder = object.AddComponent<Recorder>();
    recorder.StartCoroutine(recorder.Sequence());
    object.Destroy();
    // The flag stays false, so a surviving sequence would still be waiting on it after these 60
    // frames and be counted.
    t.Step(60);
    EXPECT_EQ(t.world.GetScheduler().Count(), 0u);
}

}  // namespace

// Counts its frames and ends the world's catch-up at the frame it is told to.
struct CatchUpCounter : Component {
    int updates = 0;
    int stopAt = 0;
    void OnUpdate() override {
        // Counting comes before the comparison, so a stopAt of 0 never matches.
        if (++updates == stopAt) {
            GetWorld().EndCatchUp();
        }
    }
};

TEST(SchedulerTest, CatchingUpRunsCoarseFramesInsideOneFrameUntilItIsEnded) {
    TestWorld t;
    auto& counter = t.world.CreateObject("c").AddComponent<CatchUpCounter>();
    auto& recorder = t.world.CreateObject("r").AddComponent<Recorder>();
    t.Step();
    recorder.StartCoroutine(recorder.Sequence());
    counter.updates = 0;
    counter.stopAt = 5;
    t.world.BeginCatchUp(0.1f, 10.0f);
    t.Step();
    // The frame itself, then coarse ones until the counter ended the catch-up.
    EXPECT_EQ(counter.updates, 5);
    EXPECT_FALSE(t.world.IsCatchingUp());
    // Two normal frames of 1/60 s plus four coarse ones of 0.1 s make five updates since the
    // reset.
    EXPECT_NEAR(t.world.GetTime().time, 2.0f / 60.0f + 0.4f, 1e-4f);
    // The sequence's 0.3 s wait ended within the caught-up frames.
    ASSERT_GE(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1].rfind("after-wait", 0), 0u);
    t.Step();
    EXPECT_EQ(counter.updates, 6) << "back to one update a frame";
}

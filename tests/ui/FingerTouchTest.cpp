/*
 * Checks how queued touches and the mouse become FingerTouch values, and how a pointer over a
 * control hides them. The fixture puts one control on the canvas; a test queues input, steps a
 * frame so that the world takes it in, and then asks for the touches. The phase and search tests
 * at the end build their touches by hand and need no world.
 */
#include "support/TestWorld.h"

#include "engine/Image.h"
#include "ui/FingerTouch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The fixture's 200 by 100 control lies under this point; the other two points are clear of it.
constexpr Vector2 kOnControl{360.0f, 640.0f};
constexpr Vector2 kOffControl{10.0f, 10.0f};
constexpr Vector2 kElsewhere{600.0f, 100.0f};

// A control in the middle of the canvas; touches elsewhere reach the screen.
class FingerTouchTest : public ::testing::Test {
protected:
    FingerTouchTest() {
        SceneObject& control = t.world.CreateObject("Control");
        control.Rect() = RectTransform::Box({0.0f, 0.0f}, {200.0f, 100.0f});
        control.AddComponent<Image>();
    }
    HeadlessInput& Input() { return t.platform.Input(); }
    // The mouse touch after one more frame, if there is one.
    std::optional<FingerTouch> MouseAfterFrame() {
        // The frame must run first, because queued input reaches the world through a step.
        t.Step();
        const std::vector<FingerTouch> mouse = FingerTouch::FromMouse(t.world);
        EXPECT_LE(mouse.size(), 1u);
        return mouse.empty() ? std::nullopt : std::optional<FingerTouch>(mouse.front());
    }

    TestWorld t;
};

// Id 3 is queued before id 1, so a result sorted by id would fail here.
TEST_F(FingerTouchTest, GetListsTheFrameTouchesInOrder) {
    Input().QueueTouch(3, TouchPhase::Began, kOffControl);
    Input().QueueTouch(1, TouchPhase::Moved, kElsewhere);
    t.Step();
    const std::vector<FingerTouch> touches = FingerTouch::Get(t.world);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].Id, 3);
    EXPECT_EQ(touches[0].Phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].ScreenPos, kOffControl);
    EXPECT_EQ(touches[1].Id, 1);
    EXPECT_EQ(touches[1].GetWorldPos(), kElsewhere);
}

// The finger at kOffControl is dropped as well, although it is clear of the control: the rule
// works on the frame, not on the single touch.
TEST_F(FingerTouchTest, OneTouchOverAControlSuppressesTheWholeFrame) {
    Input().QueueTouch(0, TouchPhase::Began, kOffControl);
    Input().QueueTouch(1, TouchPhase::Began, kOnControl);
    t.Step();
    EXPECT_TRUE(FingerTouch::Get(t.world).empty());
}

// Follows one press through its life, a frame per phase: Began, Moved, Ended, then no touch at all
// in the frame after the release.
TEST_F(FingerTouchTest, MouseButtonBecomesATouchOfTheMouseFinger) {
    EXPECT_FALSE(MouseAfterFrame());

    Input().MouseDown(kOffControl);
    auto touch = MouseAfterFrame();
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->Id, FingerTouch::MOUSE_FINGER);
    EXPECT_EQ(touch->Phase, TouchPhase::Began);
    EXPECT_EQ(touch->ScreenPos, kOffControl);

    Input().MouseMove(kElsewhere);
    touch = MouseAfterFrame();
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->Phase, TouchPhase::Moved);
    EXPECT_EQ(touch->ScreenPos, kElsewhere);

    Input().MouseUp(kElsewhere);
    touch = MouseAfterFrame();
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->Phase, TouchPhase::Ended);

    EXPECT_FALSE(MouseAfterFrame());
}

// What counts is where the mouse is now, not where the press began: the same held button gives a
// touch once it has moved off the control.
TEST_F(FingerTouchTest, MouseOverAControlIsNoTouch) {
    Input().MouseDown(kOnControl);
    EXPECT_FALSE(MouseAfterFrame());
    Input().MouseMove(kOffControl);
    EXPECT_TRUE(MouseAfterFrame());
}

// A phase satisfies exactly one predicate. Stationary counts as touching like Moved, and Canceled
// counts as an end like Ended.
TEST(FingerTouchPhaseTest, PhasePredicates) {
    struct Case {
        TouchPhase phase;
        bool begin, touching, end;
    };
    const Case cases[] = {
        {TouchPhase::Began, true, false, false},    {TouchPhase::Moved, false, true, false},
        {TouchPhase::Stationary, false, true, false}, {TouchPhase::Ended, false, false, true},
        {TouchPhase::Canceled, false, false, true},
    };
    for (const Case& c : cases) {
        const FingerTouch touch(0, c.phase, {});
        EXPECT_EQ(touch.IsBegin(), c.begin) << static_cast<int>(c.phase);
        EXPECT_EQ(touch.IsTouching(), c.touching) << static_cast<int>(c.phase);
        EXPECT_EQ(touch.IsEnd(), c.end) << static_cast<int>(c.phase);
    }
}

TEST(FingerTouchFindTest, FindFromAnswersTheFirstValidMatchOrTheFallback) {
    const FingerTouch fallback(9, TouchPhase::Canceled, {1.0f, 2.0f});
    const std::vector<FingerTouch> touches{
        FingerTouch(TouchInput{4, TouchPhase::Moved, {5.0f, 6.0f}}),
        FingerTouch(4, TouchPhase::Ended, {7.0f, 8.0f}),
        FingerTouch::INVALID,
    };

    // Two entries have id 4; the earlier one, Moved at (5, 6), wins over the later Ended one.
    const FingerTouch found = FingerTouch::FindFrom(touches, 4, fallback);
    EXPECT_EQ(found.Phase, TouchPhase::Moved);
    EXPECT_EQ(found.ScreenPos, Vector2(5.0f, 6.0f));
    EXPECT_EQ(FingerTouch::FindFrom(touches, 2, fallback).Id, 9);
    // The list holds INVALID, yet a search for the invalid finger id still answers the fallback,
    // since invalid entries do not match.
    EXPECT_EQ(FingerTouch::FindFrom(touches, FingerTouch::INVALID_FINGER, fallback).Id, 9);
    EXPECT_FALSE(FingerTouch::FindFrom(touches, 2, FingerTouch::INVALID));

    EXPECT_TRUE(found);
    EXPECT_FALSE(FingerTouch::INVALID.IsValid());
    // INVALID counts as ended, so a caller that follows a touch until IsEnd also stops when the
    // touch is lost.
    EXPECT_TRUE(FingerTouch::INVALID.IsEnd());
    EXPECT_EQ(FingerTouch::INVALID.ScreenPos, Vector2());
}

}  // namespace

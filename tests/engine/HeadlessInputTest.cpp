/*
 * Checks the scripted input device that stands in for real keys, touches and a mouse. Input is
 * queued first and becomes visible when BeginFrame starts the next frame. Presses, releases,
 * touches and typed text last for that one frame, while held states and the mouse position stay
 * until something changes them.
 */
#include "platform/headless/HeadlessInput.h"

#include <gtest/gtest.h>

namespace {

struct Seen {
    bool down;
    bool held;
    bool up;
    std::size_t touches;
    std::string typed;
};

// Copies everything one frame shows into a plain value, so a step can be compared field by field.
Seen Look(const HeadlessInput& input) {
    return {input.GetKeyDown(KeyCode::Escape), input.GetKey(KeyCode::Escape), input.GetKeyUp(KeyCode::Escape),
            input.Touches().size(), input.TypedText()};
}

}  // namespace

TEST(HeadlessInputTest, QueuedInputLastsOneFrameAndAHeldKeyUntilItsRelease) {
    HeadlessInput input;
    // What is queued before each frame, and what that frame then sees.
    struct Step {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the device is
        // passed in.
        void (*queue)(HeadlessInput&);
        Seen seen;
    };
    // The steps share one device and build on each other, so their order matters: the key pressed
    // in the first is held through two idle frames until the fourth releases it.
    const Step steps[] = {
        {"press with a touch and text", [](HeadlessInput& in) {
             in.PressKey(KeyCode::Escape);
             in.QueueTouch(1, TouchPhase::Began, {1.0f, 2.0f});
             in.TypeText("ab");
         }, {true, true, false, 1, "ab"}},
        {"idle while held", [](HeadlessInput&) {}, {false, true, false, 0, ""}},
        {"idle again", [](HeadlessInput&) {}, {false, true, false, 0, ""}},
        {"release", [](HeadlessInput& in) { in.ReleaseKey(KeyCode::Escape); }, {false, false, true, 0, ""}},
        {"idle after the release", [](HeadlessInput&) {}, {false, false, false, 0, ""}},
        {"text alone", [](HeadlessInput& in) { in.TypeText("c"); }, {false, false, false, 0, "c"}},
        {"idle after the text", [](HeadlessInput&) {}, {false, false, false, 0, ""}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.queue(input);
        // Must come between queueing and looking, as this call turns queued input into the frame's
        // state.
        input.BeginFrame();
        const Seen seen = Look(input);
        EXPECT_EQ(seen.down, step.seen.down);
        EXPECT_EQ(seen.held, step.seen.held);
        EXPECT_EQ(seen.up, step.seen.up);
        EXPECT_EQ(seen.touches, step.seen.touches);
        EXPECT_EQ(seen.typed, step.seen.typed);
    }
}

TEST(HeadlessInputTest, TheMouseButtonIsDownForOneFrameAndHeldUntilUp) {
    HeadlessInput input;
    input.MouseDown({3.0f, 4.0f});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_EQ(input.MousePosition().x, 3.0f);

    // Moving while the button is held changes the position without ending the hold or counting as
    // a new press.
    input.MouseMove({5.0f, 6.0f});
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_EQ(input.MousePosition().y, 6.0f);

    input.MouseUp({7.0f, 8.0f});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_FALSE(input.GetMouseButton());
    // With nothing queued, the release signal is gone after one frame, but the position keeps the
    // value from MouseUp.
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonUp());
    EXPECT_EQ(input.MousePosition().x, 7.0f);

    // A move queued after idle frames still reaches the next frame.
    input.BeginFrame();
    input.MouseMove({9.0f, 1.0f});
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition().x, 9.0f);
    EXPECT_FALSE(input.GetMouseButton());
}

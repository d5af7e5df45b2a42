/*
 * Checks which pointer events a control receives, and in what order, for touches and the mouse.
 * The fixture puts one button in a world and logs each event as a word; a test queues input, steps
 * the world so that it is handled, and compares the log. Ray casts are also checked against
 * overlapping objects.
 */
#include "support/TestWorld.h"

#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Fixture {
    // Must stay the first member, since members are initialised in declaration order and the
    // button is created from this world.
    TestWorld t;
    SceneObject& button = t.world.CreateObject("Button");
    std::vector<std::string> events;

    Fixture() {
        button.Rect() = RectTransform::Box({0.0f, 0.0f}, {200.0f, 100.0f});  // centred on (360, 640)
        button.AddComponent<Image>();
        auto& trigger = button.AddComponent<EventTrigger>();
        // The listeners capture this, so a fixture must stay where it was built and not be copied
        // or moved.
        trigger.onPointerDown.Add([this](const PointerEventData&) { events.push_back("down"); });
        trigger.onPointerUp.Add([this](const PointerEventData&) { events.push_back("up"); });
        trigger.onPointerClick.Add([this](const PointerEventData&) { events.push_back("click"); });
        trigger.onPointerExit.Add([this](const PointerEventData&) { events.push_back("exit"); });
        button.AddComponent<Button>().onClick.Add([this] { events.push_back("button"); });
    }
};

TEST(EventSystemTest, TouchOnAControlIsDownUpClickThenExit) {
    Fixture f;
    f.t.platform.Input().QueueTouch(0, TouchPhase::Began, {360.0f, 640.0f});
    f.t.Step();
    EXPECT_TRUE(f.t.world.Events().IsPointerOverControl(0));
    // The box spans x 260 to 460 and y 590 to 690, so a release at (370, 650) is still inside it.
    f.t.platform.Input().QueueTouch(0, TouchPhase::Ended, {370.0f, 650.0f});
    f.t.Step();
    EXPECT_EQ(f.events, (std::vector<std::string>{"down", "up", "click", "button", "exit"}));
}

TEST(EventSystemTest, ReleaseOutsideTheControlGivesNoClick) {
    Fixture f;
    f.t.platform.Input().MouseDown({360.0f, 640.0f});
    f.t.Step();
    f.t.platform.Input().MouseUp({10.0f, 10.0f});
    f.t.Step();
    // The pointer leaves before the release is handled, so "exit" comes ahead of "up".
    EXPECT_EQ(f.events, (std::vector<std::string>{"down", "exit", "up"}));
}

TEST(EventSystemTest, NonInteractiveButtonStillFeedsItsTrigger) {
    Fixture f;
    f.button.GetComponent<Button>()->interactable = false;
    f.t.platform.Input().MouseDown({360.0f, 640.0f});
    f.t.Step();
    f.t.platform.Input().MouseUp({360.0f, 640.0f});
    f.t.Step();
    // A mouse released over the control stays there, so no "exit" follows as it does for a touch.
    EXPECT_EQ(f.events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(EventSystemTest, LaterSiblingIsHitFirst) {
    Fixture f;
    SceneObject& cover = f.t.world.CreateObject("Cover");
    cover.Rect() = RectTransform::Stretch();
    cover.AddComponent<Image>();
    EXPECT_EQ(f.t.world.Events().Raycast({360.0f, 640.0f}), &cover);
    // An inactive object no longer takes hits, which uncovers the button beneath.
    cover.SetActive(false);
    EXPECT_EQ(f.t.world.Events().Raycast({360.0f, 640.0f}), &f.button);
}

}  // namespace

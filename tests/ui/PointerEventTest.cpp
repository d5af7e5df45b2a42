/*
 * Checks which pointer callbacks PointerEvent makes, in what order and after how long a press. The
 * fixture's callbacks write their names into one list; a test presses with a touch or the mouse,
 * lets time pass in stepped frames and compares the list. The setup tests at the end look at how
 * PointerEvent hooks into an EventTrigger: at its first activation, once, with a trigger of its
 * own making if there is none, and correctly again when a pooled tree is reused.
 */
#include "support/TestWorld.h"

#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "ui/PointerEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Events = std::vector<std::string>;

constexpr Vector2 kOnControl{360.0f, 640.0f};
constexpr Vector2 kOffControl{10.0f, 10.0f};

// A button in the middle of the canvas whose pointer callbacks record their names.
class PointerEventTest : public ::testing::Test {
protected:
    PointerEventTest() {
        control.Rect() = RectTransform::Box({0.0f, 0.0f}, {200.0f, 100.0f});
        control.AddComponent<Image>();
        control.AddComponent<Button>();
        // The hold callback takes no event data, so it cannot come from Record and is written out.
        pointer.SetCallback(Record("down"), Record("up"), Record("click"), Record("exit"),
                            [this] { events.push_back("hold"); });
        t.Step();  // first activation hooks the handlers in
    }

    PointerEvent::PointerEventCallback Record(std::string name) {
        return [this, name](const PointerEventData&) { events.push_back(name); };
    }
    HeadlessInput& Input() { return t.platform.Input(); }

    TestWorld t;
    // Members are built in declaration order: the control needs the world and the pointer needs
    // the control, and all exist before the constructor body sets the callbacks.
    SceneObject& control = t.world.CreateObject("Control");
    PointerEvent& pointer = control.AddComponent<PointerEvent>();
    Events events;
};

// After 0.45 seconds there is no hold yet; 0.15 seconds later, at about 0.6, it has fired, so the
// default hold time lies between the two. Another second of pressing does not repeat it, and the
// hold does not swallow the click.
TEST_F(PointerEventTest, LongPressFiresHoldOnceThenClickOnRelease) {
    Input().QueueTouch(0, TouchPhase::Began, kOnControl);
    t.Step();
    t.StepSeconds(0.45f);
    EXPECT_EQ(events, Events{"down"});
    t.StepSeconds(0.15f);
    EXPECT_EQ(events, (Events{"down", "hold"}));
    t.StepSeconds(1.0f);
    Input().QueueTouch(0, TouchPhase::Ended, kOnControl);
    t.Step();
    // The finger is gone once the touch ends, so exit follows the click. A mouse stays over the
    // control after its release, which is why the mouse tests expect no exit there.
    EXPECT_EQ(events, (Events{"down", "hold", "up", "click", "exit"}));
}

TEST_F(PointerEventTest, ShortPressFiresOnlyClick) {
    Input().MouseDown(kOnControl);
    t.Step();
    t.StepSeconds(0.3f);
    Input().MouseUp(kOnControl);
    t.Step();
    // Runs well past the hold time after the release, to show that a timer started by the press no
    // longer fires.
    t.StepSeconds(1.0f);
    EXPECT_EQ(events, (Events{"down", "up", "click"}));
}

// Moving off after 0.2 seconds stops the hold timer, so the following second brings no hold. The
// pressed control still gets its up although the pointer is elsewhere, but no click.
TEST_F(PointerEventTest, LeavingTheControlCancelsTheHold) {
    Input().MouseDown(kOnControl);
    t.Step();
    t.StepSeconds(0.2f);
    Input().MouseMove(kOffControl);
    t.StepSeconds(1.0f);
    Input().MouseUp(kOffControl);
    t.Step();
    EXPECT_EQ(events, (Events{"down", "exit", "up"}));
}

// Both presses last 0.3 seconds against a hold time of 0.2, so both must fire hold. State left
// over from the first press would lose or shift the second one.
TEST_F(PointerEventTest, EachPressIsTimedAfresh) {
    pointer.HoldSec = 0.2f;
    for (int press = 0; press < 2; ++press) {
        Input().MouseDown(kOnControl);
        t.Step();
        t.StepSeconds(0.3f);
        Input().MouseUp(kOnControl);
        t.Step();
    }
    EXPECT_EQ(events, (Events{"down", "hold", "up", "click", "down", "hold", "up", "click"}));
}

// The interactable flag belongs to the Button; PointerEvent reports the same four events with it
// off.
TEST_F(PointerEventTest, EventsArriveWhileTheButtonIsNotInteractive) {
    control.GetComponent<Button>()->interactable = false;
    Input().MouseDown(kOnControl);
    t.Step();
    t.StepSeconds(0.6f);
    Input().MouseUp(kOnControl);
    t.Step();
    EXPECT_EQ(events, (Events{"down", "hold", "up", "click"}));
}

TEST_F(PointerEventTest, SettingCallbacksReplacesAllFiveAndEmptyOnesAreSkipped) {
    // Each replaces the fixture's five (or the setter's before it); a full
    // press would fire down, hold, up and click.
    const std::vector<std::pair<std::string, std::function<void()>>> setters = {
        {"SetClickAndHold",
         [this] { pointer.SetClickAndHold(Record("new click"), [this] { events.push_back("new hold"); }); }},
        {"SetCallback", [this] { pointer.SetCallback(nullptr, nullptr, Record("new click"), nullptr, nullptr); }},
    };
    // SetClickAndHold drops the old down and up callbacks. The second setter passes an empty hold
    // callback, which leaves the click alone.
    const std::vector<Events> expected = {{"new hold", "new click"}, {"new click"}};
    for (std::size_t i = 0; i < setters.size(); ++i) {
        events.clear();
        setters[i].second();
        Input().MouseDown(kOnControl);
        t.Step();
        // As long as the press that fires hold in the long-press test, so a missing hold comes
        // from the empty callback and not from a short press.
        t.StepSeconds(0.6f);
        Input().MouseUp(kOnControl);
        t.Step();
        EXPECT_EQ(events, expected[i]) << setters[i].first;
    }
}

// The trigger exists before the pointer is added, and its own handler runs first because it was
// added first. The repeated Initialize must add neither a second trigger nor a second "down".
TEST(PointerEventSetupTest, InitializeJoinsAnExistingTriggerOnce) {
    TestWorld t;
    SceneObject& control = t.world.CreateObject("Control");
    control.Rect() = RectTransform::Box({0.0f, 0.0f}, {200.0f, 100.0f});
    control.AddComponent<Image>();
    Events events;
    control.AddComponent<EventTrigger>().onPointerDown.Add([&events](const PointerEventData&) {
        events.push_back("trigger down");
    });
    auto& pointer = control.AddComponent<PointerEvent>();
    pointer.SetCallback([&events](const PointerEventData&) { events.push_back("down"); }, nullptr, nullptr, nullptr,
                        nullptr);
    t.Step();
    pointer.Initialize();  // already done at first activation

    t.platform.Input().MouseDown(kOnControl);
    t.Step();
    EXPECT_EQ(events, (Events{"trigger down", "down"}));
    int triggers = 0;
    for (const auto& component : control.Components()) {
        // Adds one for a component that is an EventTrigger. GetComponent would not reveal a
        // duplicate, so the whole list is counted.
        triggers += dynamic_cast<EventTrigger*>(component.get()) != nullptr;
    }
    EXPECT_EQ(triggers, 1);
}

TEST(PointerEventSetupTest, InitializeAddsATriggerWhenThereIsNone) {
    TestWorld t;
    SceneObject& control = t.world.CreateObject("Control");
    // Switched off before the component is added, so that adding it does not already count as an
    // activation.
    control.SetActive(false);
    control.AddComponent<PointerEvent>();
    EXPECT_EQ(control.GetComponent<EventTrigger>(), nullptr) << "nothing is hooked before the first activation";
    // The activation itself does the hooking; no frame is stepped before the check.
    control.SetActive(true);
    EXPECT_NE(control.GetComponent<EventTrigger>(), nullptr);
}

// A control tree reused from its pool behaves as a fresh one, whatever was
// done to its trigger's handlers before it was given back.
TEST(PointerEventSetupTest, AReusedControlTreeIsHookedAsAFreshOne) {
    constexpr const char* kControl = "Prefabs/Test/PointerControl";
    TestWorld t;
    // The trigger is part of the template, so it stays with the pooled tree, and changes to its
    // lists would carry over if reuse did not undo them.
    t.resources.RegisterTemplate(kControl, [](SceneObject& root) {
        root.AddComponent<EventTrigger>();
        root.AddComponent<PointerEvent>();
    });
    // What the handlers do on each event, how many each list holds and the
    // handle a new one gets; adds a handler of its own to the click list.
    const auto observe = [](SceneObject& tree) {
        std::ostringstream out;
        auto& pointer = *tree.GetComponent<PointerEvent>();
        pointer.SetCallback([&out](const PointerEventData&) { out << "down "; },
                            [&out](const PointerEventData&) { out << "up "; },
                            [&out](const PointerEventData&) { out << "click "; },
                            [&out](const PointerEventData&) { out << "exit "; }, nullptr);
        auto& trigger = *tree.GetComponent<EventTrigger>();
        const PointerEventData data;
        // Calls the trigger directly with default data, so the output depends on the handler lists
        // alone and not on input or timing.
        trigger.OnPointerDown(data);
        trigger.OnPointerUp(data);
        trigger.OnPointerClick(data);
        trigger.OnPointerExit(data);
        for (const auto* list : {&trigger.onPointerDown, &trigger.onPointerUp, &trigger.onPointerClick,
                                 &trigger.onPointerExit}) {
            out << list->Size() << ' ';
        }
        // Add returns the new handler's handle. The pointer's own handler took 1, so a fresh list
        // gives 2; a list that kept counting from an earlier use would give a higher number.
        out << "next=" << trigger.onPointerClick.Add([](const PointerEventData&) {});
        return out.str();
    };
    struct Case {
        const char* name;
        std::function<void(EventTrigger&)> wear;
    };
    // The wear differs per case: an extra handler, a missing one, or both. Handle 1 is the
    // pointer's own handler, the first added to its list.
    const Case cases[] = {
        {"untouched", [](EventTrigger&) {}},
        {"a handler added later", [](EventTrigger& trigger) { trigger.onPointerClick.Add(nullptr); }},
        {"the pointer's own handler removed", [](EventTrigger& trigger) { trigger.onPointerUp.Remove(1); }},
        {"removed and another added",
         [](EventTrigger& trigger) {
             trigger.onPointerExit.Remove(1);
             trigger.onPointerExit.Add(nullptr);
         }},
    };
    const std::string fresh = observe(*t.world.Instantiate(kControl));
    EXPECT_EQ(fresh, "down up click exit 1 1 1 1 next=2");
    for (const Case& c : cases) {
        SceneObject* tree = t.world.Instantiate(kControl);
        c.wear(*tree->GetComponent<EventTrigger>());
        tree->DestroyForReuse();
        // One frame lets the give-back finish before the template is instantiated again.
        t.Step();
        // Getting the same object back proves that it came from the pool; with a newly built tree
        // the comparison below would show nothing about reuse.
        ASSERT_EQ(t.world.Instantiate(kControl), tree) << c.name;
        EXPECT_EQ(observe(*tree), fresh) << c.name;
    }

    // A control added to a tree after it was built goes when the tree is given
    // back, and so do the handlers it put into the template's trigger.
    constexpr const char* kBare = "Prefabs/Test/BareTrigger";
    t.resources.RegisterTemplate(kBare, [](SceneObject& root) { root.AddComponent<EventTrigger>(); });
    SceneObject* bare = t.world.Instantiate(kBare);
    // Puts a PointerEvent on the tree, which hooks its handlers into the template's trigger.
    // Neither the component nor the handlers belong to the template.
    PointerEvent::OnTapAndHold(*bare, [] {}, nullptr);
    bare->DestroyForReuse();
    t.Step();
    ASSERT_EQ(t.world.Instantiate(kBare), bare);
    auto& trigger = *bare->GetComponent<EventTrigger>();
    EXPECT_EQ(bare->GetComponent<PointerEvent>(), nullptr);
    EXPECT_TRUE(trigger.onPointerDown.Empty() && trigger.onPointerUp.Empty() && trigger.onPointerClick.Empty() &&
                trigger.onPointerExit.Empty());
    // Handle numbering starts at 1 again, as in a list that has not been used.
    EXPECT_EQ(trigger.onPointerClick.Add([](const PointerEventData&) {}), 1u);
}

}  // namespace

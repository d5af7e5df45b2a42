/*
 * Checks that KeyEventDispatcher runs the handlers registered for a key and an event kind in the
 * frames where that event happens. The fixture's handlers append their tag to a shared list, and
 * Frame clears the list, steps once and returns it, so an expected list covers one frame. Later
 * tests remove handlers by handle, swap the whole handler map and change the map from inside a
 * running handler.
 */
#include "support/TestWorld.h"

#include "ui/KeyEventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

using eTypes = KeyEvent::eTypes;

const KeyEvent kEscapeUp(KeyCode::Escape, eTypes::KeyUp);

class KeyEventDispatcherTest : public ::testing::Test {
protected:
    KeyEventDispatcher::Handler Record(std::string tag) {
        return [this, tag](const KeyEvent&) { calls.push_back(tag); };
    }
    // The calls made during the next frame.
    std::vector<std::string> Frame() {
        calls.clear();
        t.Step();
        return calls;
    }
    HeadlessInput& Input() { return t.platform.Input(); }

    TestWorld t;
    // Must stay declared below t, since this initializer creates the dispatcher's object in that
    // world.
    KeyEventDispatcher& dispatcher = t.world.CreateObject("Root").AddComponent<KeyEventDispatcher>();
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// Holding Escape for two frames calls nothing; both handlers run in the frame of the release.
// After the first is unregistered, a second press and release reaches the other alone.
TEST_F(KeyEventDispatcherTest, EscapeUpHandlersRunInRegistrationOrderOnRelease) {
    const DelegateHandle first = dispatcher.Register(KeyCode::Escape, eTypes::KeyUp, Record("first"));
    // The KeyEvent overload and the code-and-type overload name the same key, so both handlers
    // land in one list.
    dispatcher.Register(kEscapeUp, Record("second"));

    Input().PressKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), Calls{});
    EXPECT_EQ(Frame(), Calls{});
    Input().ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), (Calls{"first", "second"}));

    dispatcher.Unregister(kEscapeUp, first);
    Input().PressKey(KeyCode::Escape);
    Frame();
    Input().ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), Calls{"second"});
}

TEST_F(KeyEventDispatcherTest, EachKindFiresOnItsFramesAndKeysRunInRegistrationOrder) {
    dispatcher.Register(KeyCode::Space, eTypes::KeyOn, Record("on"));
    dispatcher.Register(KeyCode::Space, eTypes::KeyUp, Record("up"));
    dispatcher.Register(KeyCode::Space, eTypes::KeyDown, Record("down"));
    dispatcher.Register(KeyCode::Return, eTypes::KeyOn, Record("other"));

    Input().PressKey(KeyCode::Space);
    // The press frame raises KeyOn as well as KeyDown. "on" comes first because it was registered
    // first, not because of its kind.
    EXPECT_EQ(Frame(), (Calls{"on", "down"}));
    EXPECT_EQ(Frame(), Calls{"on"});
    EXPECT_EQ(Frame(), Calls{"on"});
    Input().ReleaseKey(KeyCode::Space);
    // KeyOn is already silent in the release frame. Return is not pressed in this test, so "other"
    // must not appear in a list.
    EXPECT_EQ(Frame(), Calls{"up"});
    EXPECT_EQ(Frame(), Calls{});
}

TEST_F(KeyEventDispatcherTest, HandlerReceivesItsKeyEvent) {
    std::vector<KeyEvent> seen;
    // The event passed in equals the one registered, so a shared handler can tell which key and
    // kind it was called for.
    dispatcher.Register(KeyCode::Tab, eTypes::KeyDown, [&seen](const KeyEvent& key) { seen.push_back(key); });
    Input().PressKey(KeyCode::Tab);
    t.Step();
    EXPECT_EQ(seen, (std::vector<KeyEvent>{KeyEvent(KeyCode::Tab, eTypes::KeyDown)}));
}

TEST_F(KeyEventDispatcherTest, UnregisterByHandleTouchesOnlyThatRegistration) {
    // Every key's first handler: handles must not repeat across keys.
    const DelegateHandle escape = dispatcher.Register(kEscapeUp, Record("escape"));
    dispatcher.Register(KeyCode::Space, eTypes::KeyDown, Record("space"));
    dispatcher.Register(KeyCode::Tab, eTypes::KeyDown, Record("tab"));

    // This overload is given no key, so the handle alone has to identify the handler. If handles
    // were counted per key, the three registrations here would share one value.
    dispatcher.Unregister(escape);
    dispatcher.Unregister(KeyEvent(KeyCode::Return, eTypes::KeyDown), escape);  // not registered: nothing
    Input().PressKey(KeyCode::Space);
    Input().PressKey(KeyCode::Tab);
    // A release without an earlier press still raises KeyUp, as the second half of the test shows,
    // so the silence of "escape" comes from the unregistering.
    Input().ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), (Calls{"space", "tab"}));

    // A key emptied by unregistering is gone: registered again it runs after the others.
    dispatcher.Register(kEscapeUp, Record("escape again"));
    // Space was not released in between, yet pressing it again raises KeyDown once more.
    Input().PressKey(KeyCode::Space);
    Input().ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), (Calls{"space", "escape again"}));
}

TEST_F(KeyEventDispatcherTest, SwapHandlersInstallsAndRestoresAMap) {
    const DelegateHandle screen = dispatcher.Register(kEscapeUp, Record("screen"));
    dispatcher.Register(KeyCode::Space, eTypes::KeyDown, Record("space"));

    // Installs a map holding just the dialog's handler and hands back the old one with its two
    // keys. While the swap lasts, the Space press finds no handler.
    KeyEventDispatcher::HandlerMap previous = dispatcher.SwapHandlers(kEscapeUp, Record("dialog"));
    ASSERT_EQ(previous.size(), 2u);
    Input().PressKey(KeyCode::Space);
    Input().ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), Calls{"dialog"});

    const KeyEventDispatcher::HandlerMap dialog = dispatcher.SwapHandlers(std::move(previous));
    ASSERT_EQ(dialog.size(), 1u);
    Input().ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), Calls{"screen"});

    // Handles from before the swap still identify their handlers.
    dispatcher.Unregister(screen);
    Input().ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), Calls{});
}

TEST_F(KeyEventDispatcherTest, ClearRemovesEveryKey) {
    dispatcher.Register(kEscapeUp, Record("escape"));
    dispatcher.Register(KeyCode::Space, eTypes::KeyOn, Record("space"));
    dispatcher.Clear();
    Input().PressKey(KeyCode::Space);
    Input().ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), Calls{});
    // Swapping returns the installed map, which shows that Clear leaves no keys with empty lists
    // behind.
    EXPECT_TRUE(dispatcher.SwapHandlers({}).empty());
}

// The handler clears the map that holds the list being run. The rest of that list still runs in
// this frame, so the dispatcher must not depend on the map staying unchanged during a call.
TEST_F(KeyEventDispatcherTest, HandlerThatClearsTakesEffectNextFrame) {
    dispatcher.Register(kEscapeUp, [this](const KeyEvent&) {
        calls.push_back("clear");
        dispatcher.Clear();
    });
    dispatcher.Register(kEscapeUp, Record("same list"));
    Input().ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), (Calls{"clear", "same list"}));
    Input().ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(Frame(), Calls{});
}

TEST(KeyEventTest, EqualityAndHashUseCodeAndType) {
    const KeyEvent escapeDown(KeyCode::Escape, eTypes::KeyDown);
    // The hash is the key code shifted left by 16 bits, combined with the event type. Escape has
    // code 27 and KeyDown is 2, which gives 1769472 + 2 = 1769474; KeyUp is 0 and leaves 1769472.
    EXPECT_EQ(std::hash<KeyEvent>{}(escapeDown), std::size_t{2 | (27 << 16)});
    EXPECT_EQ(std::hash<KeyEvent>{}(kEscapeUp), std::size_t{27 << 16});
    EXPECT_NE(escapeDown, kEscapeUp);
    EXPECT_NE(escapeDown, KeyEvent(KeyCode::Space, eTypes::KeyDown));

    // The third entry equals the first, so the set keeps two.
    const std::unordered_set<KeyEvent> keys{escapeDown, kEscapeUp, KeyEvent(KeyCode::Escape, eTypes::KeyDown)};
    EXPECT_EQ(keys.size(), 2u);
}

}  // namespace

/*
 * Feeds hand-made SDL events through SDL's queue, runs frames of the app loop and checks what the
 * input interface reports or what the scene did in answer. An event must be pushed before the
 * Frames call that is to pick it up. Presses, releases, ended touches and typed text last a single
 * frame, so they have to be read before the next Frames call, while held keys stay set until their
 * release. Positions arrive measured from the top left and are expected in canvas units measured
 * from the bottom left.
 */
#include "SdlFixture.h"

#include "engine/Button.h"
#include "engine/Image.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// SDL_PushEvent gives 1 for a queued event, 0 for a filtered one and a negative value on error, so
// only 1 will do. The assertion leaves this helper alone; the calling test carries on.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards, so
// x and y here are not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Unlike fingers, the mouse is given in window units. `which` names the device, and
// SDL_TOUCH_MOUSEID there marks a mouse event that SDL made out of a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

TEST(InputMappingTest, KeysMapToTheGameCodesAndBackIsEscape) {
    // Letters keep their character code, and F1 stands for the keys with no mapping, which must
    // give None.
    const std::vector<std::pair<SDL_Keycode, KeyCode>> cases = {
        {SDLK_ESCAPE, KeyCode::Escape},   {SDLK_AC_BACK, KeyCode::Escape},   {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_a, static_cast<KeyCode>('a')}, {SDLK_F1, KeyCode::None},
    };
    for (const auto& [sdlKey, expected] : cases) {
        EXPECT_EQ(SdlInput::MapKey(sdlKey), expected) << SDL_GetKeyName(sdlKey);
    }
}

TEST(InputMappingTest, KeyPressesLastOneFrameAndHoldsUntilRelease) {
    SdlFixture f;
    Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    f.Frames(1);
    const IInput& input = f.platform->Input();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    Push(Key(SDL_KEYDOWN, SDLK_AC_BACK, true));  // the keyboard's auto-repeat is no new press
    f.Frames(1);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    Push(Key(SDL_KEYUP, SDLK_AC_BACK));
    f.Frames(1);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
}

TEST(InputMappingTest, FingersAreCanvasPointsWithStationaryFramesBetween) {
    SdlFixture f;
    const IInput& input = f.platform->Input();
    Push(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 91, 0.5f, 1.0f));
    f.Frames(1);
    ASSERT_EQ(input.Touches().size(), 2u);
    // Fingers are renumbered from 0 in order of arrival, so SDL's ids 77 and 91 become 0 and 1.
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    // 0.25 of 720 is 180, and y is flipped: (1 - 0.25) * 1280 = 960.
    EXPECT_FLOAT_EQ(input.Touches()[0].position.x, 180.0f);
    EXPECT_FLOAT_EQ(input.Touches()[0].position.y, 960.0f);  // y grows upwards on the canvas
    EXPECT_EQ(input.Touches()[1].fingerId, 1);
    EXPECT_FLOAT_EQ(input.Touches()[1].position.y, 0.0f);

    Push(Finger(SDL_FINGERMOTION, 91, 0.5f, 0.5f));
    f.Frames(1);
    ASSERT_EQ(input.Touches().size(), 2u);
    // Only finger 91 moved, yet it now comes first: touches with an event stand ahead of the
    // stationary ones. An index therefore can't be used to follow a finger from frame to frame;
    // fingerId can.
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Stationary);

    Push(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
    Push(Finger(SDL_FINGERUP, 91, 0.5f, 0.5f));
    f.Frames(1);
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    f.Frames(1);
    EXPECT_TRUE(input.Touches().empty());

    // A finger that was already down when the window appeared is ignored until it lifts.
    Push(Finger(SDL_FINGERUP, 5, 0.1f, 0.1f));
    f.Frames(1);
    EXPECT_TRUE(input.Touches().empty());
}

TEST(InputMappingTest, MouseIsOnePointerAndTouchMadeMouseIsDropped) {
    SdlFixture f(360, 640);  // half the canvas: window units map to canvas units twice as large
    const IInput& input = f.platform->Input();
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 90, 160));
    f.Frames(1);
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_FLOAT_EQ(input.MousePosition().x, 180.0f);
    EXPECT_FLOAT_EQ(input.MousePosition().y, 960.0f);
    Push(MouseButton(SDL_MOUSEBUTTONUP, 90, 160));
    f.Frames(1);
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_FALSE(input.GetMouseButton());

    // SDL can report one tap both as a finger and as a mouse press. Counting both would press
    // twice, so the mouse copy must leave no trace.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    f.Frames(1);
    EXPECT_FALSE(input.GetMouseButtonDown());
}

TEST(InputMappingTest, TapsAndClicksReachButtonsAndTextArrives) {
    SdlFixture f;
    SceneObject& object = f.world->CreateObject("Button");
    object.Rect() = RectTransform::Box({0.0f, 0.0f}, {200.0f, 100.0f});  // around the centre (360, 640)
    object.AddComponent<Image>();
    int clicks = 0;
    object.AddComponent<Button>().onClick.Add([&clicks] { ++clicks; });

    Push(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    // The frame between down and up lets the button see the press before the release.
    f.Frames(1);
    Push(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    f.Frames(1);
    EXPECT_EQ(clicks, 1);
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 360, 640));
    f.Frames(1);
    Push(MouseButton(SDL_MOUSEBUTTONUP, 360, 640));
    f.Frames(1);
    EXPECT_EQ(clicks, 2);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text mixes a three-byte UTF-8 character with a one-byte one, so a mapping that handled
    // single bytes as characters would spoil it.
    SDL_strlcpy(text.text.text, "한a", sizeof(text.text.text));
    Push(text);
    f.Frames(1);
    EXPECT_EQ(f.platform->Input().TypedText(), "한a");
    f.Frames(1);
    EXPECT_EQ(f.platform->Input().TypedText(), "");
}

TEST(InputMappingTest, ClosingTheWindowEndsTheLoop) {
    SdlFixture f;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The quit event only sets a flag on the loop during the frame; the world and the window stay
    // usable until the fixture goes.
    f.Frames(1);
    EXPECT_TRUE(f.loop->QuitRequested());
}

}  // namespace

#pragma once

#include "engine/IInput.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

union SDL_Event;

// The frame's keys, touches, mouse and typed text from SDL events. Fingers
// and the mouse are reported in canvas units (y up): the canvas fills the
// window, so a position is its fraction of the window times the canvas size.
// The phone's back key and Escape are both Escape; mouse events that SDL
// makes up from touches are dropped, so a tap counts once.
class SdlInput : public IInput {
public:
    // Starts a frame: this frame's presses, releases, taps and text are cleared,
    // fingers still down become stationary.
    void BeginFrame();
    // Applies one event of the frame; `windowSize` is the window in SDL's window units.
    void HandleEvent(const SDL_Event& event, Vector2 windowSize);
    // Ends the frame's events: fingers that are down and did not move are reported as stationary.
    void EndEvents();
    void SetCanvasSize(Vector2 size) { m_canvasSize = size; }

    // The key code for an SDL key, or None for keys the game does not use.
    static KeyCode MapKey(std::int32_t sdlKey);

    bool GetKeyDown(KeyCode key) const override { return m_down.count(key) > 0; }
    bool GetKey(KeyCode key) const override { return m_held.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const override { return m_up.count(key) > 0; }
    const std::vector<TouchInput>& Touches() const override { return m_touches; }
    Vector2 MousePosition() const override { return m_mouse; }
    bool GetMouseButtonDown() const override { return m_mouseDown; }
    bool GetMouseButton() const override { return m_mouseHeld; }
    bool GetMouseButtonUp() const override { return m_mouseUp; }
    const std::string& TypedText() const override { return m_typed; }
    void SetTextInputActive(bool active) override;
    bool IsTextInputActive() const override { return m_textInputActive; }

private:
    void Finger(std::int64_t sdlFinger, TouchPhase phase, float x, float y);
    Vector2 FromWindow(float x, float y, Vector2 windowSize) const;

    Vector2 m_canvasSize{720.0f, 1280.0f};
    std::set<KeyCode> m_down, m_held, m_up;
    std::vector<TouchInput> m_touches;
    // Fingers down: SDL's id to the game's small finger number and the last position.
    struct ActiveFinger {
        int id = 0;
        Vector2 position;
        bool reported = false;  // has an event in this frame
    };
    std::map<std::int64_t, ActiveFinger> m_fingers;
    Vector2 m_mouse;
    bool m_mouseDown = false, m_mouseHeld = false, m_mouseUp = false;
    std::string m_typed;
    bool m_textInputActive = false;
};

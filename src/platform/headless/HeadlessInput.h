#pragma once

#include "engine/IInput.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

// Scripted input: a test or tool queues key and pointer events for the next
// frame; BeginFrame makes them the current frame's input.
class HeadlessInput : public IInput {
public:
    // Queue for the next frame.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    void MouseDown(Vector2 position);
    void MouseMove(Vector2 position);
    void MouseUp(Vector2 position);
    // Text typed on the keyboard, arriving with the next frame.
    void TypeText(std::string_view text);

    // Moves the queued events into the current frame; called once per frame
    // before the world runs. Most frames have no event, and cost one test.
    void BeginFrame() {
        if (!m_idle) {
            TakeQueuedFrame();
        }
    }

    bool GetKeyDown(KeyCode key) const override { return m_down.count(key) > 0; }
    bool GetKey(KeyCode key) const override { return m_held.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const override { return m_up.count(key) > 0; }
    const std::vector<TouchInput>& Touches() const override { return m_touches; }
    Vector2 MousePosition() const override { return m_mouse; }
    bool GetMouseButtonDown() const override { return m_mouseDown; }
    bool GetMouseButton() const override { return m_mouseHeld; }
    bool GetMouseButtonUp() const override { return m_mouseUp; }
    const std::string& TypedText() const override { return m_typed; }
    void SetTextInputActive(bool active) override { m_textInputActive = active; }
    bool IsTextInputActive() const override { return m_textInputActive; }

private:
    void TakeQueuedFrame();

    std::set<KeyCode> m_queuedPress, m_queuedRelease;
    std::set<KeyCode> m_down, m_held, m_up;
    std::vector<TouchInput> m_queuedTouches, m_touches;
    Vector2 m_queuedMouse, m_mouse;
    bool m_queuedMouseDown = false, m_queuedMouseUp = false;
    bool m_mouseDown = false, m_mouseHeld = false, m_mouseUp = false;
    std::string m_queuedTyped, m_typed;
    bool m_textInputActive = false;
    // Nothing queued since the last frame, and that frame had no event of its
    // own: the next frame's input is already in place.
    bool m_idle = true;
};

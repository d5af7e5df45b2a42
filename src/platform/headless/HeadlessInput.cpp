#include "platform/headless/HeadlessInput.h"

void HeadlessInput::PressKey(KeyCode key) { m_queuedPress.insert(key); }

void HeadlessInput::ReleaseKey(KeyCode key) { m_queuedRelease.insert(key); }

void HeadlessInput::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    m_queuedTouches.push_back({fingerId, phase, position});
}

void HeadlessInput::MouseDown(Vector2 position) {
    m_queuedMouse = position;
    m_queuedMouseDown = true;
}

void HeadlessInput::MouseMove(Vector2 position) { m_queuedMouse = position; }

void HeadlessInput::MouseUp(Vector2 position) {
    m_queuedMouse = position;
    m_queuedMouseUp = true;
}

void HeadlessInput::TypeText(std::string_view text) { m_queuedTyped += text; }

void HeadlessInput::BeginFrame() {
    m_typed = std::move(m_queuedTyped);
    m_queuedTyped.clear();
    m_down = std::move(m_queuedPress);
    m_up = std::move(m_queuedRelease);
    m_queuedPress.clear();
    m_queuedRelease.clear();
    for (KeyCode key : m_down) {
        m_held.insert(key);
    }
    for (KeyCode key : m_up) {
        m_held.erase(key);
    }
    m_touches = std::move(m_queuedTouches);
    m_queuedTouches.clear();
    m_mouse = m_queuedMouse;
    m_mouseDown = m_queuedMouseDown;
    m_mouseUp = m_queuedMouseUp;
    if (m_mouseDown) {
        m_mouseHeld = true;
    }
    if (m_mouseUp) {
        m_mouseHeld = false;
    }
    m_queuedMouseDown = m_queuedMouseUp = false;
}

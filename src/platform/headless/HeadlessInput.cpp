#include "platform/headless/HeadlessInput.h"

#include <utility>

void HeadlessInput::PressKey(KeyCode key) {
    m_queuedPress.insert(key);
    m_idle = false;
}

void HeadlessInput::ReleaseKey(KeyCode key) {
    m_queuedRelease.insert(key);
    m_idle = false;
}

void HeadlessInput::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    m_queuedTouches.push_back({fingerId, phase, position});
    m_idle = false;
}

void HeadlessInput::MouseDown(Vector2 position) {
    m_queuedMouse = position;
    m_queuedMouseDown = true;
    m_idle = false;
}

void HeadlessInput::MouseMove(Vector2 position) {
    m_queuedMouse = position;
    m_idle = false;
}

void HeadlessInput::MouseUp(Vector2 position) {
    m_queuedMouse = position;
    m_queuedMouseUp = true;
    m_idle = false;
}

void HeadlessInput::TypeText(std::string_view text) {
    m_queuedTyped += text;
    m_idle = false;
}

namespace {

// Makes the queued input the frame's own. An idle frame, with nothing queued
// and nothing left over from the last one, keeps its empty containers as they are.
template <typename T>
void TakeQueued(T& queued, T& current) {
    if (queued.empty() && current.empty()) {
        return;
    }
    current = std::move(queued);
    queued.clear();
}

}  // namespace

void HeadlessInput::TakeQueuedFrame() {
    TakeQueued(m_queuedTyped, m_typed);
    TakeQueued(m_queuedPress, m_down);
    TakeQueued(m_queuedRelease, m_up);
    for (KeyCode key : m_down) {
        m_held.insert(key);
    }
    for (KeyCode key : m_up) {
        m_held.erase(key);
    }
    TakeQueued(m_queuedTouches, m_touches);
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
    // Everything queued is now the frame's own; a frame with no event of its
    // own would make the same state again, so the next frame can skip it.
    m_idle = m_typed.empty() && m_down.empty() && m_up.empty() && m_touches.empty() && !m_mouseDown && !m_mouseUp;
}

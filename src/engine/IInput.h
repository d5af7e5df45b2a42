#pragma once

#include "engine/KeyCode.h"
#include "engine/Vector2.h"

#include <string>
#include <vector>

// Phase of a touch in the frame: the same numbering as the platform layer reports.
enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen, in canvas coordinates (y up).
struct TouchInput {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

// The input state of the current frame, as the platform collected it.
class IInput {
public:
    virtual ~IInput() = default;
    virtual bool GetKeyDown(KeyCode key) const = 0;  // pressed this frame
    virtual bool GetKey(KeyCode key) const = 0;      // held
    virtual bool GetKeyUp(KeyCode key) const = 0;    // released this frame
    virtual const std::vector<TouchInput>& Touches() const = 0;
    virtual Vector2 MousePosition() const = 0;
    virtual bool GetMouseButtonDown() const = 0;
    virtual bool GetMouseButton() const = 0;
    virtual bool GetMouseButtonUp() const = 0;
    // The text typed this frame (UTF-8), from a keyboard or an on-screen one.
    virtual const std::string& TypedText() const = 0;
    // Asks for text entry (the phone shows its keyboard) while a field has focus.
    virtual void SetTextInputActive(bool active) = 0;
    virtual bool IsTextInputActive() const = 0;
};

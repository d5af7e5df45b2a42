#pragma once

#include "engine/IInput.h"
#include "engine/Vector2.h"

#include <vector>

class World;

// One touch, from the touch screen or the mouse, so that screens can treat
// both alike. While a pointer is over a UI control its touches belong to the
// control and are not reported.
class FingerTouch {
public:
    static constexpr int MOUSE_FINGER = -1;
    static constexpr int INVALID_FINGER = 2147483647;
    // The touch that stands for "no touch": invalid id, phase ended, position (0, 0).
    static const FingerTouch INVALID;

    explicit FingerTouch(const TouchInput& touch);
    FingerTouch(int id, TouchPhase phase, Vector2 screenPos);

    // The frame's touches in platform order; empty as soon as one of them is over a UI control.
    static std::vector<FingerTouch> Get(World& world);
    // The primary mouse button as a touch: pressed this frame, held or released
    // this frame; empty otherwise or while the mouse is over a UI control.
    static std::vector<FingerTouch> FromMouse(World& world);
    // The first touch of `haystack` with finger `id` when it is valid, otherwise `fallback`.
    static FingerTouch FindFrom(const std::vector<FingerTouch>& haystack, int id, const FingerTouch& fallback);

    bool IsValid() const { return Id != INVALID_FINGER; }
    bool IsBegin() const { return Phase == TouchPhase::Began; }
    bool IsTouching() const { return Phase == TouchPhase::Moved || Phase == TouchPhase::Stationary; }
    bool IsEnd() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
    explicit operator bool() const { return IsValid(); }

    // The position on the canvas. The platform already reports touches in
    // canvas units and the canvas has no camera, so this is the screen position.
    Vector2 GetWorldPos() const { return ScreenPos; }

    int Id;
    TouchPhase Phase;
    Vector2 ScreenPos;
};

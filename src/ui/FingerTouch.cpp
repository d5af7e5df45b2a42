/*
 * Turns the platform's touches, or the mouse button, into a list of touches, in which FindFrom
 * then looks up a finger. Both sources read the current frame's input and keep nothing between
 * calls, so following a finger over several frames is up to the caller, by its id.
 */
#include "ui/FingerTouch.h"

#include "engine/IPlatform.h"
#include "engine/World.h"

#include <algorithm>

const FingerTouch FingerTouch::INVALID{INVALID_FINGER, TouchPhase::Ended, {0.0f, 0.0f}};

FingerTouch::FingerTouch(const TouchInput& touch) : FingerTouch(touch.fingerId, touch.phase, touch.position) {}

FingerTouch::FingerTouch(int id, TouchPhase phase, Vector2 screenPos) : Id(id), Phase(phase), ScreenPos(screenPos) {}

std::vector<FingerTouch> FingerTouch::Get(World& world) {
    std::vector<FingerTouch> touches;
    for (const TouchInput& touch : world.Platform().Input().Touches()) {
        // One finger on a control suppresses every touch of the frame.
        if (world.Events().IsPointerOverControl(touch.fingerId)) {
            return {};
        }
        touches.emplace_back(touch);
    }
    return touches;
}

std::vector<FingerTouch> FingerTouch::FromMouse(World& world) {
    if (world.Events().IsPointerOverControl(MOUSE_FINGER)) {
        return {};
    }
    const IInput& input = world.Platform().Input();
    const Vector2 position = input.MousePosition();
    // The order decides when more than one test holds: a press that also counts as held is
    // reported as Began, not Moved.
    if (input.GetMouseButtonDown()) {
        return {FingerTouch(MOUSE_FINGER, TouchPhase::Began, position)};
    }
    // A held button is Moved even while the mouse rests; Stationary does not come from here.
    if (input.GetMouseButton()) {
        return {FingerTouch(MOUSE_FINGER, TouchPhase::Moved, position)};
    }
    if (input.GetMouseButtonUp()) {
        return {FingerTouch(MOUSE_FINGER, TouchPhase::Ended, position)};
    }
    return {};
}

FingerTouch FingerTouch::FindFrom(const std::vector<FingerTouch>& haystack, int id, const FingerTouch& fallback) {
    const auto it = std::find_if(haystack.begin(), haystack.end(), [id](const FingerTouch& t) { return t.Id == id; });
    // Looking for INVALID_FINGER gives the fallback even when an entry carries that id.
    return it != haystack.end() && it->IsValid() ? *it : fallback;
}

#pragma once

#include "engine/PointerEventData.h"

#include <map>
#include <memory>
#include <vector>

class IInput;
class SceneObject;
class World;

// Turns the frame's touches and mouse into pointer events on controls:
// down on the control pressed, up on the control that got the down, click
// when the release is over that same control, exit when the pointer leaves it
// (and when a touch ends).
class EventSystem {
public:
    explicit EventSystem(World& world) : m_world(world) {}

    void Process(const IInput& input, float realTime);
    // The topmost raycast target at `position`, or none.
    SceneObject* Raycast(Vector2 position) const;
    // Whether pointer `pointerId` (-1 the mouse) is currently over a control.
    bool IsPointerOverControl(int pointerId) const;
    // Whether a finger or the mouse button is down, from its press to its release.
    bool IsAnyPointerDown() const;

private:
    struct Pointer {
        PointerEventData data;
        std::weak_ptr<SceneObject> pressed;  // the handler that got the down
        std::weak_ptr<SceneObject> hovered;  // the raycast hit under the pointer
        bool down = false;
    };

    void Began(int id, Vector2 position, float realTime);
    void Moved(int id, Vector2 position);
    void Ended(int id, Vector2 position, bool isTouch);

    World& m_world;
    std::map<int, Pointer> m_pointers;
    // Fingers lifted in this frame: still known (for the over-a-control test) until the next frame.
    std::vector<int> m_lifted;
    Vector2 m_lastMouse;
    bool m_mouseSeen = false;
};

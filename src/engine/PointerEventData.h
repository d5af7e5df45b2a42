#pragma once

#include "engine/Vector2.h"

class SceneObject;

// What a pointer event tells its handler.
struct PointerEventData {
    int pointerId = 0;              // finger id, or -1 for the mouse
    Vector2 position;               // current position on the canvas
    Vector2 pressPosition;          // where the press began
    float pressTime = 0.0f;         // real time of the press
    SceneObject* pointerPress = nullptr;  // the object that received the press
};

// Interfaces a component implements to receive pointer events. Events go to
// the topmost raycast target under the pointer and bubble up to the first
// object with a component that handles them.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

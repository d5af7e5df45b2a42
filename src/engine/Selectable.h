#pragma once

#include "engine/Component.h"

// A control the player can operate; a non-interactive control ignores taps
// and is drawn dimmed.
class Selectable : public Component {
public:
    bool HasFrameHooks() const override { return false; }
    bool interactable = true;
    // Interactive, and active and enabled in the scene.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
};

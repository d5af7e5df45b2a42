#pragma once

#include "engine/Sprite.h"

class StageProps;

// The play screen's score panel as the stage drives it (drawn by the window build).
class IScorePanel {
public:
    virtual ~IScorePanel() = default;
    // Shows the run's values and subscribes to their changes.
    virtual void Initialize(StageProps& props) = 0;
    virtual void ChangeBackground(const SpriteRef& sprite) = 0;
};

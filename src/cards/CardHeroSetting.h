#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

// Template values of the hero card, read by its view.
class CardHeroSetting : public Component {
public:
    // Template data only.
    bool HasFrameHooks() const override { return false; }

    SpriteRef BackgroundImage;
};

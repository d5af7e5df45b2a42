#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

// Template values of the monster cards, read by their views.
class CardMonsterSetting : public Component {
public:
    // Template data only.
    bool HasFrameHooks() const override { return false; }

    SpriteRef BossBackgroundImage;

protected:
    // A template tree taken again from its pool gets the prototype's values.
    bool ResetFrom(const Component& pristine) override { return ResetAs(*this, pristine); }
};

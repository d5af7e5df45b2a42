#pragma once

#include "engine/Graphic.h"
#include "engine/Sprite.h"

// A picture stretched over the object's rectangle. Sliced pictures keep their
// corners at `border` canvas pixels (rounded card frames); `cornerRadius`
// rounds a plain colour box when there is no picture.
class Image : public Graphic {
public:
    enum class eType { Simple, Sliced, Filled };

    SpriteRef sprite;
    eType type = eType::Simple;
    float border = 0.0f;
    float cornerRadius = 0.0f;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

protected:
    // A template tree taken again from its pool gets the prototype's values.
    bool ResetFrom(const Component& pristine) override { return ResetAs(*this, pristine); }
};

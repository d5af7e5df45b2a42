#pragma once

#include "engine/Graphic.h"

#include <string>

// A line or block of text drawn inside the object's rectangle.
class Text : public Graphic {
public:
    enum class eAlign { Left, Center, Right };

    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 32;
    bool bold = false;
    eAlign alignment = eAlign::Center;
    bool wrap = true;

protected:
    // A template tree taken again from its pool gets the prototype's values.
    bool ResetFrom(const Component& pristine) override { return ResetAs(*this, pristine); }
};

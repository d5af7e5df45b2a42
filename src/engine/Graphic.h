#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

// Something drawn: a colour (alpha included) and whether it catches pointer rays.
class Graphic : public Component {
public:
    bool HasFrameHooks() const override { return false; }
    Color color = Color::White();
    bool raycastTarget = true;
};

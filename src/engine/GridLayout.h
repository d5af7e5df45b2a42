#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

// Places the active children in rows of `columns` cells of `cellSize`, from
// the top-left corner of the object, left to right then downwards.
class GridLayout : public Component {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    int columns = 1;

    void Arrange();

protected:
    void OnLateUpdate() override { Arrange(); }
};

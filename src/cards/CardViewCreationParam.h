#pragma once

#include "board/CellCount.h"
#include "engine/Vector2.h"

class ICard;

// What the factory tells a new card view about its card and the board geometry.
struct CardViewCreationParam {
    ICard* card = nullptr;
    CellCount cellCount;
    Vector2 start;     // panel position of cell (0, 0)
    Vector2 size;      // size of one card
    Vector2 interval;  // distance between neighbouring cells: x per column, y per row
    bool visible = true;
};

#pragma once

#include "board/CellIndex.h"

class ICard;

// One slide of a batch: the card, the offset added to its cell, and how long it shows.
struct CardMoveInfo {
    ICard* card = nullptr;
    CellIndex direction;
    float duration = 0.0f;
};

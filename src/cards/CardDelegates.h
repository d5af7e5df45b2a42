#pragma once

#include "engine/Delegate.h"

#include <functional>

class ICard;

// Callback lists of cards, their views and the board.
using CardDataChangedDelegate = MulticastDelegate<ICard&>;   // a card's data changed
using CardClickedDelegate = MulticastDelegate<ICard&>;       // a card was tapped
using CardMovedDelegate = MulticastDelegate<ICard&>;         // a card's slide ended
using CardMoveFinishedDelegate = std::function<void()>;      // a batch of slides ended
using CardForEachDelegate = std::function<void(ICard&)>;
using CardAnyDelegate = std::function<bool(ICard&)>;

#pragma once

#include "board/CellCount.h"
#include "cards/CardDelegates.h"

class PlayPanel;
class Stage;

// What the card factory is built from.
struct CardFactoryInitParam {
    Stage* stage = nullptr;
    // New cards become children of this panel and take their geometry from it.
    PlayPanel* playPanel = nullptr;
    CellCount count;
    // Called with a card when it is tapped.
    CardClickedDelegate::Function onClicked;
};

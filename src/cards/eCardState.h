#pragma once

// Life state of a card on the board.
enum class eCardState : int {
    Normal = 0,   // in play: acts and is touched normally
    Loot = 1,     // defeated or expired: numbers zeroed, the hero can step onto it
    Destroy = 2,  // used up: collected at once after the contact
};

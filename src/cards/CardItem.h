#pragma once

#include "cards/CardBase.h"

// An item picked up on contact (weapon, shield, potion, poison, heart,
// antidote, gold): once used up it is collected at once, so every state but
// Normal becomes Destroy.
class CardItem : public CardBase {
public:
    void ChangeState(eCardState state) override;
};

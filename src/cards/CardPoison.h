#pragma once

#include "cards/CardItem.h"

class DataPoison;

// A poison: touching it poisons the hero; its Damage is the damage per turn.
class CardPoison : public CardItem {
public:
    void SetData(const std::shared_ptr<DataCard>& data) override;
    // Drawn normally unless the hero's poison already does at least as much harm.
    bool IsEffectable(ICard* other) override;

protected:
    ICardView& CreateView() override;

private:
    std::shared_ptr<DataPoison> m_poisonData;
};

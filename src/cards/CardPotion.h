#pragma once

#include "cards/CardItem.h"

class DataPotion;

// A potion: drunk at once when the hero is hurt, carried otherwise.
class CardPotion : public CardItem {
public:
    void SetData(const std::shared_ptr<DataCard>& data) override;
    void InitSkills() override;
    // At full health a potion helps only while the inventory has room.
    bool IsEffectable(ICard* other) override;

private:
    std::shared_ptr<DataPotion> m_potionData;
};

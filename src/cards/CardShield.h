#pragma once

#include "cards/CardItem.h"

class DataShield;

// A shield lying on the board; its Armor is the armour it gives the hero.
class CardShield : public CardItem {
public:
    void SetData(const std::shared_ptr<DataCard>& data) override;
    void InitSkills() override;
    // Drawn normally only while it is stronger than what is left of the hero's shield.
    bool IsEffectable(ICard* other) override;

private:
    std::shared_ptr<DataShield> m_shieldData;
};

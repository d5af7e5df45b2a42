#pragma once

#include "cards/CardItem.h"

class DataWeapon;

// A weapon lying on the board; its Damage is the bonus it gives the hero.
class CardWeapon : public CardItem {
public:
    void SetData(const std::shared_ptr<DataCard>& data) override;
    // Hands the record to the built-in weapon skill.
    void InitSkills() override;

private:
    std::shared_ptr<DataWeapon> m_weaponData;
};

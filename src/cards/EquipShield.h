#pragma once

#include "cards/IEquip.h"

class DataShield;

// A shield worn by the hero: bonus armour that wears down. Shields do not
// add up: the stronger one remains.
class EquipShield : public IEquip {
public:
    explicit EquipShield(std::shared_ptr<DataShield> record);

    eEquipType Type() const override { return eEquipType::Shield; }
    const ClampedIntRef& HP() const override { return m_hp; }
    const ClampedIntRef& Damage() const override { return m_damage; }
    const ClampedIntRef& Armor() const override { return m_armor; }
    const std::shared_ptr<DataCard>& Data() const override { return m_data; }
    // Keeps the larger of both armours, counted as full.
    void Append(const IEquip& other) override;

private:
    ClampedIntRef m_hp;
    ClampedIntRef m_damage;
    ClampedIntRef m_armor;
    std::shared_ptr<DataCard> m_data;
    std::shared_ptr<DataShield> m_shieldData;
};

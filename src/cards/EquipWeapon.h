#pragma once

#include "cards/IEquip.h"

class DataWeapon;

// A weapon worn by the hero: bonus damage. Weapons add up when replaced.
class EquipWeapon : public IEquip {
public:
    explicit EquipWeapon(std::shared_ptr<DataWeapon> record);

    eEquipType Type() const override { return eEquipType::Weapon; }
    const ClampedIntRef& HP() const override { return m_hp; }
    const ClampedIntRef& Damage() const override { return m_damage; }
    const ClampedIntRef& Armor() const override { return m_armor; }
    const std::shared_ptr<DataCard>& Data() const override { return m_data; }
    // The merged bonus is the sum of both, counted as full.
    void Append(const IEquip& other) override;

private:
    ClampedIntRef m_hp;
    ClampedIntRef m_damage;
    ClampedIntRef m_armor;
    std::shared_ptr<DataCard> m_data;
    std::shared_ptr<DataWeapon> m_weaponData;
};

#pragma once

#include "cards/EquipBase.h"

class DataWeapon;

// A weapon worn by the hero: bonus damage. Weapons add up when replaced.
class EquipWeapon : public EquipBase {
public:
    explicit EquipWeapon(std::shared_ptr<DataWeapon> record);

    eEquipType Type() const override { return eEquipType::Weapon; }
    // The merged bonus is the sum of both, counted as full.
    void Append(const IEquip& other) override;

private:
    std::shared_ptr<DataWeapon> m_weaponData;
};

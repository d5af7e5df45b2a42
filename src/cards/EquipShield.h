#pragma once

#include "cards/EquipBase.h"

class DataShield;

// A shield worn by the hero: bonus armour that wears down. Shields do not
// add up: the stronger one remains.
class EquipShield : public EquipBase {
public:
    explicit EquipShield(std::shared_ptr<DataShield> record);

    eEquipType Type() const override { return eEquipType::Shield; }
    // Keeps the larger of both armours, counted as full.
    void Append(const IEquip& other) override;

private:
    std::shared_ptr<DataShield> m_shieldData;
};

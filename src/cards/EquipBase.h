#pragma once

#include "cards/IEquip.h"

// What every piece of equipment holds: the three bonuses it lends (shared
// with the wearer's statistics) and the record it was made from.
class EquipBase : public IEquip {
public:
    const ClampedIntRef& HP() const override { return m_hp; }
    const ClampedIntRef& Damage() const override { return m_damage; }
    const ClampedIntRef& Armor() const override { return m_armor; }
    const std::shared_ptr<DataCard>& Data() const override { return m_data; }

protected:
    EquipBase(ClampedIntRef hp, ClampedIntRef damage, ClampedIntRef armor, std::shared_ptr<DataCard> data)
        : m_hp(std::move(hp)), m_damage(std::move(damage)), m_armor(std::move(armor)), m_data(std::move(data)) {}

    ClampedIntRef m_hp;
    ClampedIntRef m_damage;
    ClampedIntRef m_armor;
    std::shared_ptr<DataCard> m_data;
};

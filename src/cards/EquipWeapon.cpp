#include "cards/EquipWeapon.h"

#include "data/DataWeapon.h"

EquipWeapon::EquipWeapon(std::shared_ptr<DataWeapon> record)
    : m_hp(ClampedInt::CreateZero()),
      m_damage(std::make_shared<ClampedInt>(record->damage, 0, record->damage)),
      m_armor(ClampedInt::CreateZero()),
      m_data(record),
      m_weaponData(std::move(record)) {}

void EquipWeapon::Append(const IEquip& other) { m_damage->Reset0N(m_damage->value + other.Damage()->value); }

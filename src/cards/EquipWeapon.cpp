/*
 * Builds a full damage bonus from a record, which must not be null.
 */
#include "cards/EquipWeapon.h"

#include "data/DataWeapon.h"

EquipWeapon::EquipWeapon(std::shared_ptr<DataWeapon> record)
    : EquipBase(ClampedInt::CreateZero(), std::make_shared<ClampedInt>(record->damage, 0, record->damage),
                ClampedInt::CreateZero(), record),
      m_weaponData(std::move(record)) {}

// With 2 damage left, merging a weapon of 3 gives a full 5.
void EquipWeapon::Append(const IEquip& other) { m_damage->Reset0N(m_damage->value + other.Damage()->value); }

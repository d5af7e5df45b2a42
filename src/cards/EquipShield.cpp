/*
 * Builds a full armour bonus from a record, which must not be null.
 */
#include "cards/EquipShield.h"

#include "data/DataShield.h"

#include <algorithm>

EquipShield::EquipShield(std::shared_ptr<DataShield> record)
    : EquipBase(ClampedInt::CreateZero(), ClampedInt::CreateZero(),
                std::make_shared<ClampedInt>(record->armor, 0, record->armor), record),
      m_shieldData(std::move(record)) {}

// With 2 armour left, merging a shield of 3 gives a full 3, not 5.
void EquipShield::Append(const IEquip& other) { m_armor->Reset0N(std::max(m_armor->value, other.Armor()->value)); }

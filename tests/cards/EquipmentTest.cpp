/*
 * Builds equipment pieces from one-value data records and checks the three clamped stats each
 * piece offers. It then checks Append, where the piece it is called on absorbs the old one and is
 * the one read afterwards.
 */
#include "cards/EquipShield.h"
#include "cards/EquipWeapon.h"
#include "data/DataShield.h"
#include "data/DataWeapon.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<DataWeapon> Weapon(int damage) {
    auto record = std::make_shared<DataWeapon>();
    record->damage = damage;
    return record;
}

std::shared_ptr<DataShield> Shield(int armor) {
    auto record = std::make_shared<DataShield>();
    record->armor = armor;
    return record;
}

void ExpectFull(const ClampedIntRef& value, int expected) {
    EXPECT_EQ(value->value, expected);
    EXPECT_EQ(value->min, 0);
    EXPECT_EQ(value->max, expected);
}

TEST(EquipmentTest, APieceLendsOnlyItsOwnBonus) {
    const EquipWeapon weapon(Weapon(4));
    EXPECT_EQ(weapon.Type(), eEquipType::Weapon);
    ExpectFull(weapon.Damage(), 4);
    ExpectFull(weapon.HP(), 0);
    ExpectFull(weapon.Armor(), 0);
    const EquipShield shield(Shield(3));
    EXPECT_EQ(shield.Type(), eEquipType::Shield);
    ExpectFull(shield.Armor(), 3);
    ExpectFull(shield.Damage(), 0);
}

TEST(EquipmentTest, WeaponsAddUpIntoAFullWeapon) {
    EquipWeapon old(Weapon(5));
    old.Damage()->Remove(2);  // 3 left of 5
    EquipWeapon merged(Weapon(2));
    // Append takes what is left of the old weapon, not its maximum: 2 + 3 = 5. The maximum becomes
    // 5 as well, so the result counts as full.
    merged.Append(old);
    ExpectFull(merged.Damage(), 5);
}

TEST(EquipmentTest, ShieldsKeepTheStrongerAsAFullShield) {
    EquipShield old(Shield(4));
    old.Armor()->Remove(1);  // 3 left of 4
    EquipShield weaker(Shield(2));
    // Shields are compared, not added: the 3 left beat a new 2, and further down a new 5 beats the
    // same 3.
    weaker.Append(old);
    ExpectFull(weaker.Armor(), 3);
    EquipShield stronger(Shield(5));
    stronger.Append(old);
    ExpectFull(stronger.Armor(), 5);
}

}  // namespace

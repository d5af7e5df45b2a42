/*
 * Extends the common card steps with a damage value: each override runs the base step first, then
 * reads damage, adds the Weapon skill or requires damage above zero.
 */
#include "data/DataWeapon.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataWeapon::Map(const JsonFields& fields) {
    DataCard::Map(fields);
    fields.Read("damage", damage);
}

void DataWeapon::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    AddBuiltInSkill(eSkillType::Weapon);
}

void DataWeapon::CheckRules(RuleCheck& check) const {
    DataCard::CheckRules(check);
    check.Require(damage > 0, "damage must be > 0");
}

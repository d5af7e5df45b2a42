/*
 * Extends the common card steps with an armour value: each override runs the base step first, then
 * reads armor, adds the Shield skill or requires armor above zero.
 */
#include "data/DataShield.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataShield::Map(const JsonFields& fields) {
    DataCard::Map(fields);
    fields.Read("armor", armor);
}

void DataShield::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    AddBuiltInSkill(eSkillType::Shield);
}

void DataShield::CheckRules(RuleCheck& check) const {
    DataCard::CheckRules(check);
    check.Require(armor > 0, "armor must be > 0");
}

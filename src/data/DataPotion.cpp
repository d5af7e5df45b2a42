/*
 * Adds hit points to the common card data and gives each completed record the built-in potion
 * skill, requiring hp above zero.
 */
#include "data/DataPotion.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataPotion::Map(const JsonFields& fields) {
    DataCard::Map(fields);
    fields.Read("hp", hp);
}

void DataPotion::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    AddBuiltInSkill(eSkillType::Potion);
}

void DataPotion::CheckRules(RuleCheck& check) const {
    DataCard::CheckRules(check);
    check.Require(hp > 0, "hp must be > 0");
}

/*
 * Adds an hp amount to the common card fields, gives the record the Heart skill and requires hp to
 * be positive.
 */
#include "data/DataHeart.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataHeart::Map(const JsonFields& fields) {
    DataCard::Map(fields);
    fields.Read("hp", hp);
}

void DataHeart::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    AddBuiltInSkill(eSkillType::Heart);
}

void DataHeart::CheckRules(RuleCheck& check) const {
    DataCard::CheckRules(check);
    check.Require(hp > 0, "hp must be > 0");
}

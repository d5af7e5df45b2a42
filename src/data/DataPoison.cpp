/*
 * Adds a duration and a damage per tick to the common card data, along with the built-in poison
 * skill.
 */
#include "data/DataPoison.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataPoison::Map(const JsonFields& fields) {
    DataCard::Map(fields);
    fields.Read("duration", duration);
    fields.Read("tick_damage", tick_damage);
}

void DataPoison::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    AddBuiltInSkill(eSkillType::Poison);
}

void DataPoison::CheckRules(RuleCheck& check) const {
    DataCard::CheckRules(check);
    check.Require(duration > 0, "duration must be > 0");
    check.Require(tick_damage > 0, "tick_damage must be > 0");
}

void DataPoison::Fill(DataCard& target) const {
    DataCard::Fill(target);
    // A target of another type throws std::bad_cast here, after the card part has been filled.
    // Fields missing below keep the target's old values.
    auto& poison = dynamic_cast<DataPoison&>(target);
    poison.duration = duration;
    poison.tick_damage = tick_damage;
}

/*
 * Extends the common card data with an optional second picture and the kind the card turns into,
 * both resolved from text on completion.
 */
#include "data/DataRandom.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"
#include "engine/ResourceStore.h"

void DataRandom::Map(const JsonFields& fields) {
    DataCard::Map(fields);
    fields.Read("broken_path", broken_path);
    fields.Read("spawn_type", spawn_type);
    fields.Read("gold", gold);
    fields.Read("turn", turn);
}

void DataRandom::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    BrokenSprite = resources.LoadSprite(broken_path);
    // An unknown name becomes None instead of ending the load; CheckRules() then states it.
    SpawnType = ParseCardType(spawn_type).value_or(eCardType::None);
    AddBuiltInSkill(eSkillType::Random);
}

void DataRandom::CheckRules(RuleCheck& check) const {
    DataCard::CheckRules(check);
    // An empty path passes without a picture, while a path that is set must have given a sprite.
    check.Require(broken_path.empty() || BrokenSprite != nullptr, "broken_path must name a picture when set");
    check.Require(SpawnType != eCardType::None, "spawn_type must name a card kind");
    check.Require(gold >= 0, "gold must be >= 0");
    check.Require(turn >= 0, "turn must be >= 0");
}

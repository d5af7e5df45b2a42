/*
 * Extends the common card record with a turn count and a second picture, the ground, which is
 * loaded beside the card's own.
 */
#include "data/DataBlocker.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"
#include "engine/ResourceStore.h"

void DataBlocker::Map(const JsonFields& fields) {
    DataCard::Map(fields);
    fields.Read("turn", turn);
    fields.Read("ground_path", ground_path);
}

void DataBlocker::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    AddBuiltInSkill(eSkillType::Blocker);
    GroundSprite = resources.LoadSprite(ground_path);
}

void DataBlocker::CheckRules(RuleCheck& check) const {
    DataCard::CheckRules(check);
    check.Require(turn > 0, "turn must be > 0");
    // Tests the loaded sprite rather than the path, so it can pass only once PostSerialize() has
    // run.
    check.Require(GroundSprite != nullptr, "ground_path must name a picture");
}

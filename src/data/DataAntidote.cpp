/*
 * Runs the base card completion, then appends the Antidote skill to the record's list.
 */
#include "data/DataAntidote.h"

void DataAntidote::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    AddBuiltInSkill(eSkillType::Antidote);
}

/*
 * Completes trash cards, overwriting dice with 1 so their weights stay equal.
 */
#include "data/DataTrash.h"

void DataTrash::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    dice = 1;
    AddBuiltInSkill(eSkillType::Trash);
}

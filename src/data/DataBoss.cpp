/*
 * Completes the record as a monster, then overrides whatever weight was read with 1.
 */
#include "data/DataBoss.h"

void DataBoss::PostSerialize(eCardType type, ResourceStore& resources) {
    DataMonster::PostSerialize(type, resources);
    dice = 1;
}

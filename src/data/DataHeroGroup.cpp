/*
 * Looks heroes up by kind and completes their skill lists.
 */
#include "data/DataHeroGroup.h"

#include "data/DataSkillGroup.h"

DataHeroRef DataHeroGroup::Find(eHeroType type) const {
    for (const DataHeroRef& hero : data) {
        if (hero->HeroType == type) {
            return hero;
        }
    }
    return nullptr;
}

void DataHeroGroup::Link(const DataSkillGroup& skills) {
    for (const DataHeroRef& hero : data) {
        // Must be added before skill1: the attack sits at index 0, this at 1, the active skill at
        // DefaultSkillCount.
        hero->AddSkill(skills.Find("skipturn"));
        hero->AddSkill(skills.Find(hero->skill1));
    }
}

#pragma once

#include "data/DataCardTable.h"
#include "data/DataHero.h"

class DataSkillGroup;

// The hero table ("Json/Heroes").
class DataHeroGroup : public DataCardTable<DataHero> {
public:
    // The first hero of kind `type`, or none.
    DataHeroRef Find(eHeroType type) const;
    // Gives every hero the skip-turn skill, then its skill1 record.
    void Link(const DataSkillGroup& skills);
    using DataCardGroup::Link;
};

#pragma once

#include "data/DataCard.h"
#include "data/DataCardTable.h"
#include "data/eAutoAttackType.h"

// A monster; the boss record is one too.
class DataMonster : public DataCard {
public:
    int hp = 0;
    int damage = 0;
    int armor = 0;
    int auto_attack = 0;   // an eAutoAttackType value
    int score = -1;        // points for killing it
    int loot_group = -1;   // loot group drawn when it dies; 0 for none

    eAutoAttackType AutoAttackType() const { return static_cast<eAutoAttackType>(auto_attack); }

    void Map(const JsonFields& fields);
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
    // Copies the card and the monster fields; `target` must be a DataMonster.
    void Fill(DataCard& target) const override;
};

using DataMonsterRef = std::shared_ptr<DataMonster>;
// The monster table ("Json/Monsters").
using DataMonsterGroup = DataCardTable<DataMonster>;

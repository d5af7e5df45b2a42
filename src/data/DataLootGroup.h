#pragma once

#include "data/DataAntidote.h"
#include "data/DataBlocker.h"
#include "data/DataGold.h"
#include "data/DataHeart.h"
#include "data/DataLoot.h"
#include "data/DataPotion.h"
#include "data/DataShield.h"
#include "data/DataWeapon.h"
#include "data/IDataGroup.h"

#include <map>
#include <vector>

class Random;

// The loot table ("Json/Loots"): weighted entries by loot group, linked to
// the item tables of the same load.
class DataLootGroup : public IDataGroup {
public:
    std::vector<DataLootRef> data;

    void Map(const JsonFields& fields);
    // Groups the entries and sums the dice of each group.
    void PostSerialize(ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
    std::vector<IDataRef> GetJson() const override;

    // Each entry's items of one kind := the records of that table whose group
    // is exactly the entry's group field for the kind.
    void Link(const DataGoldGroup& golds);
    void Link(const DataWeaponGroup& weapons);
    void Link(const DataShieldGroup& shields);
    void Link(const DataHeartGroup& hearts);
    void Link(const DataPotionGroup& potions);
    void Link(const DataAntidoteGroup& antidotes);
    void Link(const DataBlockerGroup& blockers);

    // The drop of a monster with this loot group: from the highest loot group
    // from `group` down to 1 that yields an entry; empty when none does.
    LootResult PickRandom(int group) const;
    // The same draws from `random`.
    LootResult PickRandom(int group, Random& random) const;

private:
    std::map<int, std::vector<DataLootRef>> m_groups;
};

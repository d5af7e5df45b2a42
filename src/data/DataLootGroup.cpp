/*
 * Sorts loot entries into groups, prepares their running weights and connects them to the item
 * tables. PostSerialize must run before any draw, since the draw uses the groups and sums built
 * there, and the Link overloads must run before an entry can yield items. A draw first chooses an
 * entry by weight, then lets it pick its records.
 */
#include "data/DataLootGroup.h"

#include "data/DiceDraw.h"
#include "data/JsonFields.h"
#include "data/RuleCheck.h"
#include "engine/Random.h"

void DataLootGroup::Map(const JsonFields& fields) { fields.ReadList("data", data); }

void DataLootGroup::PostSerialize(ResourceStore&) {
    m_groups.clear();
    for (const DataLootRef& entry : data) {
        m_groups[entry->group].push_back(entry);
    }
    for (auto& [group, entries] : m_groups) {
        // The sum restarts for each group and follows table order: dice 3, 1 and 2 become 3, 4 and
        // 6.
        int sum = 0;
        for (const DataLootRef& entry : entries) {
            sum += entry->dice;
            entry->SetAccumulatedDice(sum);
        }
    }
}

void DataLootGroup::CheckRules(RuleCheck& check) const {
    check.Require(!data.empty(), "the table must not be empty");
    check.Require(!m_groups.empty(), "the table must have loot groups");
}

std::vector<IDataRef> DataLootGroup::GetJson() const { return {data.begin(), data.end()}; }

// Like the other overloads, this replaces the entry's list instead of adding to it, so linking
// again leaves no old records.
void DataLootGroup::Link(const DataGoldGroup& golds) {
    for (const DataLootRef& entry : data) {
        entry->SetGolds(golds.Find(entry->gold_group));
    }
}

void DataLootGroup::Link(const DataWeaponGroup& weapons) {
    for (const DataLootRef& entry : data) {
        entry->SetWeapon(weapons.Find(entry->weapon_group));
    }
}

void DataLootGroup::Link(const DataShieldGroup& shields) {
    for (const DataLootRef& entry : data) {
        entry->SetShield(shields.Find(entry->shield_group));
    }
}

void DataLootGroup::Link(const DataHeartGroup& hearts) {
    for (const DataLootRef& entry : data) {
        entry->SetHeart(hearts.Find(entry->heart_group));
    }
}

void DataLootGroup::Link(const DataPotionGroup& potions) {
    for (const DataLootRef& entry : data) {
        entry->SetPotion(potions.Find(entry->potion_group));
    }
}

void DataLootGroup::Link(const DataAntidoteGroup& antidotes) {
    for (const DataLootRef& entry : data) {
        entry->SetAntidote(antidotes.Find(entry->antidote_group));
    }
}

void DataLootGroup::Link(const DataBlockerGroup& blockers) {
    for (const DataLootRef& entry : data) {
        entry->SetBlocker(blockers.Find(entry->blocker_group));
    }
}

LootResult DataLootGroup::PickRandom(int group) const { return PickRandom(group, Random::Rules()); }

LootResult DataLootGroup::PickRandom(int group, Random& random) const {
    // Descending from the highest loot group <= `group`; groups below 1 are never tried.
    for (auto it = m_groups.upper_bound(group); it != m_groups.begin();) {
        // upper_bound points one past the wanted group, so the step back comes first. With groups
        // 1, 5 and 10 and `group` 7, it starts at 10 and tries 5, then 1.
        --it;
        if (it->first < 1) {
            break;
        }
        // A group whose draw finds no entry does not end the search; the next lower one is tried.
        if (const DataLootRef entry = DiceDraw::PickAccumulated(it->second, random)) {
            return entry->PickRandom(random);
        }
    }
    return {};
}

/*
 * Reads a loot entry's group numbers and draws one record per item kind from the lists that
 * DataLootGroup's Link overloads fill. Until those have run the lists are empty, and a kind with
 * an empty list gives nothing.
 */
#include "data/DataLoot.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"
#include "engine/Random.h"

void DataLoot::Map(const JsonFields& fields) {
    fields.Read("group", group);
    fields.Read("dice", dice);
    fields.Read("gold_group", gold_group);
    fields.Read("weapon_group", weapon_group);
    fields.Read("shield_group", shield_group);
    fields.Read("heart_group", heart_group);
    fields.Read("potion_group", potion_group);
    fields.Read("antidote_group", antidote_group);
    fields.Read("blocker_group", blocker_group);
    fields.Read("path", path);
}

void DataLoot::CheckRules(RuleCheck& check) const {
    check.Require(group > 0, "group must be > 0");
    check.Require(dice > 0, "dice must be > 0");
    // This tests the linked lists, not the group numbers, so it is meaningful only after linking.
    check.Require(!Golds.empty() || !Weapons.empty() || !Shields.empty() || !Hearts.empty() || !Potions.empty() ||
                      !Antidotes.empty() || !Blockers.empty(),
                  "the entry must name at least one item group that has records");
}

LootResult DataLoot::PickRandom() const { return PickRandom(Random::Rules()); }

LootResult DataLoot::PickRandom(Random& random) const {
    LootResult result;
    // The kinds share one `random`, so their order is part of the result: reordering these lines
    // changes the loot a given random sequence yields.
    result.blocker = PickAs(Blockers, random);
    result.weapon = PickAs(Weapons, random);
    result.shield = PickAs(Shields, random);
    result.heart = PickAs(Hearts, random);
    result.antidote = PickAs(Antidotes, random);
    result.potion = PickAs(Potions, random);
    result.gold = PickAs(Golds, random);
    return result;
}

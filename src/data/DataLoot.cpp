/*
 * Reads a loot entry's group numbers and later draws from the item lists that linking has put in
 * their place.
 */
#include "data/DataLoot.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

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
    // Looks at the linked lists, not at the group numbers, so it holds only after every item table
    // has been linked.
    check.Require(!Golds.empty() || !Weapons.empty() || !Shields.empty() || !Hearts.empty() || !Potions.empty() ||
                      !Antidotes.empty() || !Blockers.empty(),
                  "the entry must name at least one item group that has records");
}

// Each kind is drawn separately from its own list, so an entry linked to both weapons and golds
// can give one of each. A kind with an empty list stays null in the result.
LootResult DataLoot::PickRandom() const {
    LootResult result;
    result.blocker = PickAs(Blockers);
    result.weapon = PickAs(Weapons);
    result.shield = PickAs(Shields);
    result.heart = PickAs(Hearts);
    result.antidote = PickAs(Antidotes);
    result.potion = PickAs(Potions);
    result.gold = PickAs(Golds);
    return result;
}

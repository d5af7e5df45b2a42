#pragma once

#include "data/DiceDraw.h"
#include "data/IData.h"
#include "data/LootResult.h"

#include <string>
#include <vector>

class JsonFields;

// A loot entry: per item kind, the group of the item table it can give.
class DataLoot : public IData {
public:
    int group = 0;  // the loot group a monster's loot_group names
    int dice = 0;   // weight inside the loot group; <= 0 is never drawn
    int gold_group = 0, weapon_group = 0, shield_group = 0, heart_group = 0, potion_group = 0, antidote_group = 0,
        blocker_group = 0;
    std::string path;  // read, not used by the game

    int AccumulatedDice = 0;  // running sum of dice over the loot group up to this entry
    std::vector<DataGoldRef> Golds;
    std::vector<DataWeaponRef> Weapons;
    std::vector<DataShieldRef> Shields;
    std::vector<DataHeartRef> Hearts;
    std::vector<DataPotionRef> Potions;
    std::vector<DataAntidoteRef> Antidotes;
    std::vector<DataBlockerRef> Blockers;

    void Map(const JsonFields& fields);
    void PostSerialize(ResourceStore&) override {}
    void CheckRules(RuleCheck& check) const override;

    void SetAccumulatedDice(int dice_) { AccumulatedDice = dice_; }
    void SetGolds(std::vector<DataGoldRef> golds) { Golds = std::move(golds); }
    void SetWeapon(std::vector<DataWeaponRef> weapons) { Weapons = std::move(weapons); }
    void SetShield(std::vector<DataShieldRef> shields) { Shields = std::move(shields); }
    void SetHeart(std::vector<DataHeartRef> hearts) { Hearts = std::move(hearts); }
    void SetPotion(std::vector<DataPotionRef> potions) { Potions = std::move(potions); }
    void SetAntidote(std::vector<DataAntidoteRef> antidotes) { Antidotes = std::move(antidotes); }
    void SetBlocker(std::vector<DataBlockerRef> blockers) { Blockers = std::move(blockers); }

    // One record of every kind this entry can give.
    LootResult PickRandom() const;
    // The same draws from `random`.
    LootResult PickRandom(Random& random) const;
    // A weighted pick from records of one item-table group; none when empty.
    // The running sums are those of the item table's group, which holds exactly these records.
    template <typename Ref>
    static Ref PickAs(const std::vector<Ref>& cards) {
        return DiceDraw::PickAccumulated(cards);
    }
    template <typename Ref>
    static Ref PickAs(const std::vector<Ref>& cards, Random& random) {
        return DiceDraw::PickAccumulated(cards, random);
    }
};

using DataLootRef = std::shared_ptr<DataLoot>;

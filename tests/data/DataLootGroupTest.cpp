/*
 * Checks how loot entries are linked to item records and how a drop is drawn from them. Linked
 * reads the entries, then passes a gold, a weapon and an empty shield table to Link. PickRandom
 * works in two stages: it chooses an entry of the group by dice, then one record from each item
 * list linked to that entry. The draws use the global Random::Rules(), so a test that expects a
 * certain outcome of a draw seeds it first.
 */
#include "DataTestSupport.h"

#include "data/DataLootGroup.h"
#include "data/RuleCheck.h"

#include <gtest/gtest.h>

namespace {

class DataLootGroupTest : public ::testing::Test {
protected:
    // The loot table of `entries`, linked to a weapon table (groups 1 and 2), a gold
    // table (group 1) and an empty shield table.
    std::shared_ptr<DataLootGroup> Linked(const std::string& entries) {
        // The entries must be read before the links are made, because Link fills the item lists of
        // existing entries by their group numbers.
        auto loots = BuildGroup<DataLootGroup>("{\"data\": [" + entries + "]}", resources);
        loots->Link(*golds);
        loots->Link(*weapons);
        loots->Link(DataShieldGroup());
        return loots;
    }

    // Must stay above weapons and golds: members are initialized in the order of declaration, and
    // both tables use it while they are built.
    ResourceStore resources{ContentFixture()};
    std::shared_ptr<DataWeaponGroup> weapons = BuildCards<DataWeaponGroup>(
        eCardType::Weapon,
        R"({"data": [{"group": 1, "dice": 5, "path": "Sprites/Card"}, {"group": 2, "dice": 10, "path": "Sprites/Goods"},
                     {"group": 2, "dice": 10}]})",
        resources);
    std::shared_ptr<DataGoldGroup> golds =
        BuildCards<DataGoldGroup>(eCardType::Gold, R"({"data": [{"group": 1, "min": 1, "max": 2}]})", resources);
};

}  // namespace

TEST_F(DataLootGroupTest, AMissingLootGroupFallsBackToTheNextLowerOne) {
    // Only groups 1 and 3 exist, so a request for 2 is served by group 1 and a request for 5 by
    // group 3.
    const auto loots = Linked(R"({"group": 1, "dice": 1, "gold_group": 1}, {"group": 3, "dice": 1, "weapon_group": 1})");
    const LootResult fromOne = loots->PickRandom(2);
    EXPECT_EQ(fromOne.gold, golds->data[0]);
    EXPECT_FALSE(fromOne.weapon);
    const LootResult fromThree = loots->PickRandom(5);
    EXPECT_EQ(fromThree.weapon, weapons->data[0]);
    EXPECT_FALSE(fromThree.gold);
}

TEST_F(DataLootGroupTest, AGroupWithoutPositiveWeightsIsSkipped) {
    // Group 2 exists but its weights add up to 0, so the pick moves down to group 1 and yields
    // gold, not a weapon.
    const auto loots = Linked(R"({"group": 1, "dice": 1, "gold_group": 1}, {"group": 2, "dice": 0, "weapon_group": 1})");
    EXPECT_TRUE(loots->PickRandom(2).gold);
}

TEST_F(DataLootGroupTest, GroupsBelowOneGiveNothingWithoutADraw) {
    // Group 0 has an entry with a positive weight, so the empty result comes from the lower bound
    // and not from a missing group.
    const auto loots = Linked(R"({"group": 0, "dice": 1, "gold_group": 1}, {"group": 1, "dice": 1, "gold_group": 1})");
    for (int group : {0, -1}) {
        Random::Rules().Seed(7);
        EXPECT_FALSE(loots->PickRandom(group).IsValid());
        // A second generator with the same seed gives the number expected next; a draw made inside
        // PickRandom would have shifted the sequence.
        Random untouched(7);
        EXPECT_EQ(Random::Rules().NextU32(), untouched.NextU32()) << "group " << group;
    }
}

TEST_F(DataLootGroupTest, AnEntryGivesOneRecordOfEveryKindItNames) {
    const auto loots = Linked(R"({"group": 1, "dice": 1, "weapon_group": 2, "gold_group": 1, "shield_group": 1})");
    const DataLoot& entry = *loots->data[0];
    EXPECT_EQ(entry.Weapons, (std::vector<DataWeaponRef>{weapons->data[1], weapons->data[2]}));
    EXPECT_TRUE(entry.Shields.empty());
    const LootResult drop = loots->PickRandom(1);
    EXPECT_TRUE(drop.weapon);
    EXPECT_TRUE(drop.gold);
    EXPECT_FALSE(drop.shield);
    // The picture of the first record given, in the order blocker, weapon, ..., gold.
    EXPECT_EQ(drop.GetSprite(), drop.weapon->Sprite);
}

TEST_F(DataLootGroupTest, EntriesAndItemsWinUpToAndIncludingTheirRunningSum) {
    const auto loots = Linked(R"({"group": 1, "dice": 10, "gold_group": 1}, {"group": 1, "dice": 10, "weapon_group": 1})");
    // r runs from 0 to 19 and the first entry with r <= its running sum wins. Sums of 10 and 20
    // give gold for 0 to 10 and the weapon for 11 to 19. The entry must be the first thing drawn
    // after seeding for r to apply.
    for (const auto& [r, seed] : SeedsForEachDraw(20)) {
        Random::Rules().Seed(seed);
        const LootResult drop = loots->PickRandom(1);
        EXPECT_EQ(drop.gold != nullptr, r <= 10) << "r = " << r;
        EXPECT_EQ(drop.weapon != nullptr, r > 10) << "r = " << r;
    }
    // The item pick runs over the item table's own running sums (10, 20).
    const std::vector<DataWeaponRef> two = weapons->Find(2);
    for (const auto& [r, seed] : SeedsForEachDraw(20)) {
        Random::Rules().Seed(seed);
        EXPECT_EQ(DataLoot::PickAs(two), two[r <= 10 ? 0 : 1]) << "r = " << r;
    }
    EXPECT_EQ(DataLoot::PickAs(std::vector<DataWeaponRef>{}), nullptr);
}

TEST_F(DataLootGroupTest, StatesTheRulesOfEntriesAndTable) {
    // Potion group 4 has no linked records, so naming it does not satisfy the third rule.
    const auto loots = Linked(R"({"group": 0, "dice": 0, "potion_group": 4})");
    std::vector<std::string> broken;
    RuleCheck check(&broken);
    loots->data[0]->CheckRules(check);
    EXPECT_EQ(broken, (std::vector<std::string>{"group must be > 0", "dice must be > 0",
                                                "the entry must name at least one item group that has records"}));
    EXPECT_FALSE(loots->IsValid());
    EXPECT_TRUE(Linked(R"({"group": 1, "dice": 1, "gold_group": 1})")->IsValid());
    EXPECT_FALSE(Linked("")->IsValid());
    EXPECT_FALSE(LootResult().IsValid());
    EXPECT_EQ(LootResult().GetSprite(), nullptr);
}

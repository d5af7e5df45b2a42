/*
 * Checks the shop table, which holds a catalogue of goods and offers that refer to them by id.
 * Loading turns goods of five kinds into card records, and linking attaches the tooltips. An offer
 * is found by level; its three fixed slots and its random surprise are both served from the goods
 * its ad_randoms lists. A draw uses the shared generator Random::Rules(), so tests seed it first.
 */
#include "DataTestSupport.h"

#include "data/DataItemBuyGroup.h"
#include "data/DataTooltipGroup.h"
#include "data/RuleCheck.h"

#include <gtest/gtest.h>

namespace {

// Price, tooltip and picture are fixed to valid values, so a broken rule can only come from the
// id, type, value or dice a test chose.
std::string Goods(int id, const char* type, int value, int dice) {
    return "{\"id\": " + std::to_string(id) + ", \"type\": \"" + type + "\", \"value\": " + std::to_string(value) +
           ", \"price\": 5, \"dice\": " + std::to_string(dice) + ", \"tooltip\": \"tip\", \"path\": \"Sprites/Goods\"}";
}

class DataItemBuyGroupTest : public ::testing::Test {
protected:
    // Takes both lists as the inside of JSON arrays, so an empty string gives an empty list.
    // Linking here gives every test goods with their tooltips attached.
    std::shared_ptr<DataItemBuyGroup> Table(const std::string& items, const std::string& offers) {
        auto table = BuildGroup<DataItemBuyGroup>("{\"items\": [" + items + "], \"data\": [" + offers + "]}", resources);
        table->Link(*tooltips);
        return table;
    }

    ResourceStore resources{ContentFixture()};
    std::shared_ptr<DataTooltipGroup> tooltips =
        BuildGroup<DataTooltipGroup>(R"({"data": [{"id": "tip", "text": "A tip"}]})", resources);
    // The goods sit at index id - 1. The kinds are spelled in mixed case to show that case does
    // not matter, and the weapon's weight of 0 matters for the surprise draw.
    const std::string catalogue = Goods(1, "Potion", 4, 10) + "," + Goods(2, "shield", 2, 10) + "," +
                                  Goods(3, "weapon", 1, 0) + "," + Goods(4, "Heart", 2, 5) + "," +
                                  Goods(5, "GOLD", 30, 5);
};

}  // namespace

TEST_F(DataItemBuyGroupTest, AnOfferServesLevelsFromItsGroupUpToTheNextOne) {
    const auto table = Table(catalogue, R"({"group": 4, "id1": 1, "id2": 2, "id3": 3, "ad_randoms": [1, 2, 3]},
                                           {"group": 1, "id1": 1, "id2": 2, "id3": 3, "ad_randoms": [1, 2, 3]})");
    // The offers stand in the table as group 4, then group 1, so the lookup cannot rely on their
    // order. Level 3 is still served by group 1, level 4 starts group 4, and the last group has no
    // upper end.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 4}, {100, 4}};
    for (const auto& [level, group] : cases) {
        ASSERT_TRUE(table->Find(level)) << "level " << level;
        EXPECT_EQ(table->Find(level)->group, group) << "level " << level;
    }
    // Levels below the lowest group have no offer, and the result is null.
    EXPECT_EQ(table->Find(0), nullptr);
    EXPECT_EQ(table->Find(-2), nullptr);
}

TEST_F(DataItemBuyGroupTest, EveryGoodsBecomesACardRecordOfItsKind) {
    const auto table = Table(catalogue, "");
    const auto& items = table->items;
    // The single value of a goods lands in the field that fits its kind: hp for Potion and Heart,
    // armor for Shield, damage for Weapon.
    EXPECT_EQ(items[0]->Potion->hp, 4);
    EXPECT_EQ(items[1]->Shield->armor, 2);
    const DataWeaponRef weapon = items[2]->Weapon;
    ASSERT_TRUE(weapon);
    EXPECT_EQ(items[2]->Type, eCardType::Weapon);
    EXPECT_EQ(weapon->damage, 1);
    // The goods has weight 0 but its card record has 1: the shop weight steers only the surprise
    // draw and is not passed on.
    EXPECT_EQ(weapon->dice, 1);
    EXPECT_EQ(weapon->Type, eCardType::Weapon);
    EXPECT_EQ(weapon->path, "Sprites/Goods");
    EXPECT_TRUE(weapon->Sprite);
    EXPECT_EQ(weapon->Skills->front()->Type, eSkillType::Weapon);
    EXPECT_EQ(items[3]->Heart->hp, 2);
    // Gold takes the value as both bounds, so a purchase of 30 has no random spread.
    EXPECT_EQ(items[4]->Gold->min, 30);
    EXPECT_EQ(items[4]->Gold->max, 30);
    EXPECT_EQ(items[4]->Gold->dice, 1);
    for (const DataItemGoodsRef& goods : items) {
        // Stops the test if there is no card record, because the lines below dereference it.
        ASSERT_TRUE(goods->GetEffective());
        EXPECT_TRUE(goods->HasValidData());
        EXPECT_EQ(goods->GetEffective()->Tooltip, goods->Tooltip) << goods->type;
        EXPECT_TRUE(goods->IsValid()) << goods->type;
    }
    EXPECT_EQ(items[2]->GetEffective(), weapon);
}

TEST_F(DataItemBuyGroupTest, GoodsOfOtherKindsGetNoCardRecord) {
    const auto table = Table(Goods(1, "Antidote", 1, 1) + "," + Goods(2, "Sword", 1, 1), "");
    const DataItemGoods& antidote = *table->items[0];
    EXPECT_EQ(antidote.Type, eCardType::Antidote);
    // Antidote is a real card kind but not one of the five that goods can become, so the kind is
    // set while the record stays null.
    EXPECT_FALSE(antidote.GetEffective());
    EXPECT_FALSE(antidote.HasValidData());
    const DataItemGoods& unknown = *table->items[1];
    EXPECT_EQ(unknown.Type, eCardType::None);
    std::vector<std::string> broken;
    RuleCheck check(&broken);
    // An unknown name breaks both rules: it is no card kind, and so not one of the five either.
    unknown.CheckRules(check);
    EXPECT_EQ(broken, (std::vector<std::string>{"type must name a card kind",
                                                "type must be Potion, Shield, Weapon, Heart or Gold"}));
}

TEST_F(DataItemBuyGroupTest, TheFixedGoodsAreLookedUpInTheSurprisePool) {
    const auto table = Table(catalogue, R"({"group": 1, "id1": 3, "id2": 1, "id3": 2, "ad_randoms": [2, 1]},
                                           {"group": 2, "id1": 1, "id2": 2, "id3": 5})");
    const DataItemBuy& offer = *table->data[0];
    // Goods 3 exists in the catalogue, but the pool lists only 2 and 1, so the first slot stays
    // null and makes the offer invalid.
    EXPECT_EQ(offer.Goods1, nullptr);
    EXPECT_EQ(offer.Goods2, table->items[0]);
    EXPECT_EQ(offer.Goods3, table->items[1]);
    // The pool keeps the catalogue order.
    EXPECT_EQ(offer.Items(), (std::vector<DataItemGoodsRef>{table->items[0], table->items[1]}));
    EXPECT_FALSE(offer.IsValid());

    const DataItemBuy& noPool = *table->data[1];
    std::vector<std::string> broken;
    RuleCheck check(&broken);
    // Without a pool none of the fixed ids can be resolved, even though all three are in the
    // catalogue. Code that shows an offer must therefore expect null slots.
    noPool.CheckRules(check);
    EXPECT_EQ(broken, (std::vector<std::string>{"id1 must name a goods listed in ad_randoms",
                                                "id2 must name a goods listed in ad_randoms",
                                                "id3 must name a goods listed in ad_randoms",
                                                "ad_randoms must be present"}));
    EXPECT_EQ(noPool.GetRandom(), nullptr);
    // The invalid offers make the whole table invalid.
    EXPECT_FALSE(table->IsValid());
}

TEST_F(DataItemBuyGroupTest, ASurpriseGoodsCoversExactlyItsWeight) {
    const auto table = Table(catalogue, R"({"group": 1, "id1": 1, "id2": 2, "id3": 3, "ad_randoms": [1, 2, 3]},
                                           {"group": 2, "id1": 3, "id2": 3, "id3": 3, "ad_randoms": [3]})");
    // A goods of weight 0 in the pool, and the same goods in all three slots, are both allowed.
    EXPECT_TRUE(table->IsValid());
    const DataItemBuy& offer = *table->data[0];  // weights 10, 10, 0
    // The sums are 10 and 20, so r from 0 to 9 gives the first goods and 10 to 19 the second. Here
    // r = 10 goes to the later entry, unlike in the card tables, where it stays with the earlier
    // one. The third goods has weight 0 and gets no draw.
    for (const auto& [r, seed] : SeedsForEachDraw(20)) {
        Random::Rules().Seed(seed);
        EXPECT_EQ(offer.GetRandom(), table->items[r < 10 ? 0 : 1]) << "r = " << r;
    }
    // With all weights 0, the first goods of the pool.
    EXPECT_EQ(table->data[1]->GetRandom(), table->items[2]);
}

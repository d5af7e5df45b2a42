/*
 * Builds card tables from inline JSON and checks how they select a group, draw by weight, copy a
 * record and validate themselves. A draw first narrows the table to one group by level, then
 * compares a random number with the running sums of dice in that group. The random numbers come
 * from the shared generator Random::Rules(), so tests seed it right before a draw.
 * SeedsForEachDraw pairs every possible number with a seed that yields it, which lets a test cover
 * the whole range instead of sampling.
 */
#include "DataTestSupport.h"

#include "data/DataBoss.h"
#include "data/DataGold.h"
#include "data/DataMonster.h"
#include "data/DataPoison.h"
#include "data/DataRandomGroup.h"
#include "data/DataTrashGroup.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

namespace {

class DataCardGroupTest : public ::testing::Test {
protected:
    ResourceStore resources{ContentFixture()};
};

}  // namespace

TEST_F(DataCardGroupTest, ADrawUsesTheHighestGroupNotAboveTheLevel) {
    const auto table = BuildCards<DataMonsterGroup>(
        eCardType::Monster, R"({"data": [{"group": 3, "dice": 1}, {"group": 1, "dice": 1}, {"group": 5, "dice": 1}]})",
        resources);
    // Records keep the order of the JSON, not of their groups: index 0 is group 3, index 1 is
    // group 1 and index 2 is group 5. Level 4 therefore gives records[0].
    const auto& records = table->data;
    EXPECT_EQ(table->PickCards(7), std::vector<DataCardRef>{records[2]});
    EXPECT_EQ(table->PickCards(4), std::vector<DataCardRef>{records[0]});
    EXPECT_EQ(table->PickCards(1), std::vector<DataCardRef>{records[1]});
    // Below the lowest group there is nothing to pick: the list is empty and a random pick is
    // null, so callers must handle both.
    EXPECT_TRUE(table->PickCards(0).empty());
    EXPECT_TRUE(table->PickCards(-3).empty());
    EXPECT_EQ(table->PickRandom(7), records[2]);
    EXPECT_EQ(table->PickRandom(0), nullptr);
    // Find wants the exact group, unlike PickCards: level 4 falls back to group 3 there, but
    // Find(4) is empty.
    EXPECT_EQ(table->Find(3), std::vector<DataMonsterRef>{records[0]});
    EXPECT_TRUE(table->Find(4).empty());
}

TEST_F(DataCardGroupTest, ARecordWinsUpToAndIncludingItsRunningSum) {
    const auto table = BuildCards<DataMonsterGroup>(
        eCardType::Monster, R"({"data": [{"group": 1, "dice": 10}, {"group": 1, "dice": 10}]})", resources);
    // The running sums are 10 and 20 and r goes from 0 to 19. Since r = 10 still belongs to the
    // first record, it wins 11 draws and the second wins 9, despite equal weights.
    for (const auto& [r, seed] : SeedsForEachDraw(20)) {
        Random::Rules().Seed(seed);
        EXPECT_EQ(table->PickRandom(1), table->data[r <= 10 ? 0 : 1]) << "r = " << r;
    }
}

TEST_F(DataCardGroupTest, RecordsWithoutPositiveDiceAreNeverDrawn) {
    // A missing dice (-1) lowers the running sums after it: 10, 9, 19.
    const auto table = BuildCards<DataMonsterGroup>(
        eCardType::Monster,
        R"({"data": [{"group": 1, "dice": 10}, {"group": 1}, {"group": 1, "dice": 10},
                     {"group": 2, "dice": 0}, {"group": 2, "dice": -4}]})",
        resources);
    // The second sum, 10 - 1 = 9, is below the first, so an r that passes 10 has passed 9 too and
    // goes on to the third record.
    EXPECT_EQ(table->data[1]->AccumulatedDice, 9);
    for (const auto& [r, seed] : SeedsForEachDraw(19)) {
        Random::Rules().Seed(seed);
        EXPECT_EQ(table->PickRandom(1), table->data[r <= 10 ? 0 : 2]) << "r = " << r;
    }
    // Group 2 has no positive weight and so no range of draws to step through; a spread of seeds
    // must give null each time.
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        Random::Rules().Seed(seed);
        EXPECT_EQ(table->PickRandom(2), nullptr);
    }
}

TEST_F(DataCardGroupTest, KindsThatForceDiceToOneIgnoreTheJsonWeights) {
    const auto bosses = BuildCards<DataBossGroup>(
        eCardType::Boss, R"({"data": [{"group": 1, "dice": 90}, {"group": 1, "dice": 0}, {"group": 1}]})", resources);
    // Running sums 1, 2, 3 whatever the file says; the tie rule gives r 0 and 1 to the first record.
    const int expected[] = {0, 0, 1};
    for (const auto& [r, seed] : SeedsForEachDraw(3)) {
        Random::Rules().Seed(seed);
        EXPECT_EQ(bosses->PickRandom(1), bosses->data[static_cast<std::size_t>(expected[r])]) << "r = " << r;
    }
}

TEST_F(DataCardGroupTest, FillCopiesTheRecordAndSharesItsSkills) {
    const auto bosses = BuildCards<DataBossGroup>(
        eCardType::Boss,
        R"({"data": [{"group": 2, "path": "Sprites/Card", "tooltip": "t", "hp": 30, "damage": 4, "armor": 2,
                      "auto_attack": 2, "score": 50, "loot_group": 3}]})",
        resources);
    const DataBoss& boss = *bosses->data[0];
    // The target is a plain monster record, the more general class, and takes on the boss's Type
    // along with its values.
    DataMonster copy;
    boss.Fill(copy);
    EXPECT_EQ(copy.Type, eCardType::Boss);
    EXPECT_EQ(copy.group, 2);
    EXPECT_EQ(copy.path, boss.path);
    // The JSON gives no dice; the 1 is the weight forced on bosses, and it is copied like the
    // other fields.
    EXPECT_EQ(copy.dice, 1);
    EXPECT_EQ(copy.AccumulatedDice, 1);
    EXPECT_EQ(copy.Sprite, boss.Sprite);
    // The skills are shared with the table's record, so a change made to them through the copy
    // would reach the table as well.
    EXPECT_EQ(copy.Skills, boss.Skills);
    EXPECT_EQ(copy.tooltip, "t");
    EXPECT_EQ(std::tie(copy.hp, copy.damage, copy.armor, copy.auto_attack, copy.score, copy.loot_group),
              std::make_tuple(30, 4, 2, 2, 50, 3));
    EXPECT_EQ(copy.AutoAttackType(), eAutoAttackType::Always);

    const auto poisons = BuildCards<DataPoisonGroup>(
        eCardType::Poison, R"({"data": [{"group": 1, "duration": 3, "tick_damage": 2}]})", resources);
    DataPoison poison;
    poisons->data[0]->Fill(poison);
    EXPECT_EQ(std::tie(poison.duration, poison.tick_damage), std::make_tuple(3, 2));

    DataPoison wrongClass;
    // The target's class must fit the record: a boss cannot fill a poison record, and the failed
    // cast surfaces as an exception.
    EXPECT_THROW(boss.Fill(wrongClass), std::bad_cast);
}

TEST_F(DataCardGroupTest, GoldAmountsIncludeBothBounds) {
    const auto golds = BuildCards<DataGoldGroup>(
        eCardType::Gold, R"({"data": [{"group": 1, "min": 5, "max": 5}, {"group": 1, "min": 1, "max": 3}]})",
        resources);
    std::set<int> fixed;
    std::set<int> ranged;
    // The sets gather the distinct amounts over many seeds. Equal bounds must give one value, and
    // bounds 1 and 3 must give 1, 2 and 3 with nothing outside them.
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        Random::Rules().Seed(seed);
        fixed.insert(golds->data[0]->GetRandom());
        ranged.insert(golds->data[1]->GetRandom());
    }
    EXPECT_EQ(fixed, std::set<int>{5});
    EXPECT_EQ(ranged, (std::set<int>{1, 2, 3}));
}

TEST_F(DataCardGroupTest, BoxDiceAddUpByTheKindTheyTurnInto) {
    const auto boxes = BuildCards<DataRandomGroup>(eCardType::Random, R"({"data": [
        {"group": 1, "dice": 4, "spawn_type": "potion"},
        {"group": 1, "dice": 3, "spawn_type": "Potion"},
        {"group": 1, "dice": 2, "spawn_type": "shield"},
        {"group": 1, "dice": 9, "spawn_type": "count"},
        {"group": 1, "dice": 9, "spawn_type": "nothing"},
        {"group": 4, "dice": 1, "spawn_type": "Weapon"}]})",
                                                  resources);
    // Level 3 uses the group 1 rows. Kind names match in either case, so the potion rows add up to
    // 4 + 3 = 7. Of the two rows weighing 9, only one counts towards None. The Weapon row belongs
    // to group 4 and stays out until level 4.
    const auto dices = boxes->GetDices(3);
    EXPECT_EQ(dices[static_cast<std::size_t>(eCardType::Potion)], 7);
    EXPECT_EQ(dices[static_cast<std::size_t>(eCardType::Shield)], 2);
    EXPECT_EQ(dices[static_cast<std::size_t>(eCardType::None)], 9);
    EXPECT_EQ(dices[static_cast<std::size_t>(eCardType::Weapon)], 0);
    EXPECT_EQ(boxes->GetDices(4)[static_cast<std::size_t>(eCardType::Weapon)], 1);
}

TEST_F(DataCardGroupTest, AnyTrashComesFromTheWholeTable) {
    const auto trashes = BuildCards<DataTrashGroup>(
        eCardType::Trash, R"({"data": [{"group": 1}, {"group": 5}, {"group": 9}]})", resources);
    std::set<DataTrashRef> drawn;
    // Any takes no level, so groups 1, 5 and 9 compete equally and the three draws must yield
    // three different records.
    for (const auto& [r, seed] : SeedsForEachDraw(3)) {
        Random::Rules().Seed(seed);
        drawn.insert(trashes->Any());
    }
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(DataTrashGroup().Any(), nullptr);
}

TEST_F(DataCardGroupTest, TheTableRulesNeedRecordsAndValidOnes) {
    // An empty data array and an absent one both still give a table object; it is the validity
    // check that tells them from usable tables.
    const auto empty = BuildCards<DataMonsterGroup>(eCardType::Monster, R"({"data": []})", resources);
    EXPECT_FALSE(empty->IsValid());
    const auto missing = BuildCards<DataMonsterGroup>(eCardType::Monster, R"({})", resources);
    EXPECT_FALSE(missing->IsValid());
    const auto boxes = BuildCards<DataRandomGroup>(
        eCardType::Random, R"({"data": [{"group": 1, "spawn_type": "Shield"}], "types": ["potion", "bogus"]})",
        resources);
    std::vector<std::string> broken;
    RuleCheck check(&broken);
    boxes->CheckRules(check);
    // The box's kind is absent from types, which gives the one message. The entry bogus adds none
    // of its own.
    EXPECT_EQ(broken, std::vector<std::string>{"data[0] spawn_type \"Shield\" must be listed in types"});
}

/*
 * Checks which stage record serves a level, how the weights of card kinds grow and are drawn, and
 * which rules the table states. Stage(), Table() and Single() assemble JSON and return the
 * completed table or its one record. A weight starts as the kind's dice, grows with its waiting
 * count, is rounded up and goes into the running sums of GetAccumulated, against which PickRandom
 * draws. Expected values are therefore sums that include the kinds before.
 */
#include "DataTestSupport.h"

#include "data/DataStageGroup.h"
#include "data/RuleCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A stage record with the given members after the pictures and a boss turn.
std::string Stage(const std::string& members) {
    // The given members come last, and the JSON parser keeps the last of two equal keys, so a test
    // can replace boss_turn or a picture path by naming it again.
    return R"({"boss_turn": 5, "top_bg_path": "Sprites/Top", "main_bg_path": "Sprites/Main")" +
           (members.empty() ? std::string() : ", " + members) + "}";
}

class DataStageGroupTest : public ::testing::Test {
protected:
    // The extra text lands beside the data array in the root object, where the balances belong.
    std::shared_ptr<DataStageGroup> Table(const std::string& records, const std::string& extra = "") {
        return BuildGroup<DataStageGroup>("{\"data\": [" + records + "]" + extra + "}", resources);
    }
    // The table is gone once this returns, so the record has to live on through the returned
    // reference.
    DataStageRef Single(const std::string& members) { return Table(Stage(members))->data.front(); }

    ResourceStore resources{ContentFixture()};
};

// Returns the running sum, not the kind's own weight. A missing kind fails the test but lets it
// continue with 0.
int SumOf(const KindWeights& sums, eCardType kind) {
    for (const auto& [k, sum] : sums) {
        if (k == kind) {
            return sum;
        }
    }
    ADD_FAILURE() << "no sum for " << ToString(kind);
    return 0;
}

}  // namespace

TEST_F(DataStageGroupTest, FindsTheLastRecordAtOrBelowTheLevel) {
    // The records are out of order on purpose: lookup and GetLastLevel must go by level, not by
    // position in the file.
    const auto table = Table(Stage(R"("level": 5)") + "," + Stage(R"("level": 10)") + "," + Stage(R"("level": 1)"));
    EXPECT_EQ(table->GetLastLevel(), 10);
    // Level 0 lies below each record and still gets the lowest one; levels past 10 keep the last.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {4, 1}, {5, 5}, {9, 5}, {10, 10}, {11, 10}, {1000, 10}};
    for (const auto& [level, found] : cases) {
        ASSERT_TRUE(table->Get(level));
        EXPECT_EQ(table->Get(level)->level, found) << "level " << level;
        EXPECT_EQ(table->Find(level), table->Get(level).get()) << "level " << level;
    }
    EXPECT_EQ(Table("")->Get(1), nullptr);
    EXPECT_EQ(Table("")->Find(1), nullptr);
}

TEST_F(DataStageGroupTest, KeepsTheDiceInTheFixedKindOrder) {
    const DataStageRef stage = Single(R"("monster_dice": 1, "potion_dice": 2, "poison_dice": 3, "antidote_dice": 4,
        "shield_dice": 5, "weapon_dice": 6, "heart_dice": 7, "random_dice": 8, "blocker_dice": 9,
        "heart_dice_mult": 10, "blocker_dice_mult": -20)");
    // The order decides the indexes used below and the way the sums add up, from 1 for Monster to
    // 45 for Blocker.
    const KindWeights expected = {{eCardType::Monster, 1}, {eCardType::Potion, 2}, {eCardType::Poison, 3},
                                  {eCardType::Antidote, 4}, {eCardType::Shield, 5}, {eCardType::Weapon, 6},
                                  {eCardType::Heart, 7},    {eCardType::Random, 8}, {eCardType::Blocker, 9}};
    EXPECT_EQ(stage->Dices(), expected);
    // A multiplier is a change in percent: 10 gives the factor 1.1, -20 gives 0.8 and a missing
    // one gives 1. The expected values use the same float product because they are compared
    // exactly.
    EXPECT_EQ(stage->DicesMult()[6].second, 110.0f * 0.01f);
    EXPECT_EQ(stage->DicesMult()[8].second, 80.0f * 0.01f);
    EXPECT_EQ(stage->DicesMult()[0].second, 100.0f * 0.01f);
    // Without waiting counts the sums run over the base weights.
    EXPECT_EQ(stage->GetAccumulated({}).back(), std::make_pair(eCardType::Blocker, 45));
}

TEST_F(DataStageGroupTest, AWeightGrowsWhileItsKindIsNotDealt) {
    const DataStageRef stage = Single(R"("monster_dice": 20, "monster_dice_mult": 10, "potion_dice": 10,
        "potion_dice_mult": -20, "shield_dice": 10, "shield_dice_mult": 100)");
    const KindWeights sums = stage->GetAccumulated({{eCardType::Monster, 3}, {eCardType::Potion, 2}});
    EXPECT_EQ(SumOf(sums, eCardType::Monster), 27);       // ceil(20 x 1.1^3 = 26.62)
    EXPECT_EQ(SumOf(sums, eCardType::Potion), 27 + 7);    // ceil(10 x 0.8^2 = 6.4)
    EXPECT_EQ(SumOf(sums, eCardType::Shield), 27 + 7 + 10);  // no waiting count: the base weight
    const KindWeights grown = stage->GetAccumulated({{eCardType::Shield, 3}});
    // Monster and Potion have no count and stay at 20 and 10. Shield doubles three times: 10 x 2^3
    // = 80.
    EXPECT_EQ(SumOf(grown, eCardType::Shield), 20 + 10 + 80);
}

TEST_F(DataStageGroupTest, AWeightFollowsItsGrowthForSmallAndLargeWaitingCounts) {
    // Weights for small counts are kept, larger ones computed: both must agree
    // with the growth rule, with no step at the border between them.
    const DataStageRef stage = Single(R"("monster_dice": 3, "monster_dice_mult": 5, "potion_dice": 1000,
        "potion_dice_mult": -10)");
    // The counts from 62 to 66 are tried one by one, so a step between neighbours would show.
    for (const int n : {0, 1, 2, 30, 62, 63, 64, 65, 66, 100, 250}) {
        const KindWeights sums = stage->GetAccumulated({{eCardType::Monster, n}, {eCardType::Potion, n}});
        // Repeats the rule with its exact conversions: the power is taken in double, narrowed to
        // float, multiplied in double, capped, and narrowed again before rounding up. A different
        // order could push a value across a whole number and change the result by one. For Monster
        // at n = 2, 3 x 1.05^2 = 3.3075 becomes 4.
        const auto grown = [n](double base, double growth) {
            const auto factor = static_cast<float>(std::pow(static_cast<double>(static_cast<float>(growth)), n));
            return static_cast<int>(std::ceil(static_cast<float>(
                std::min(base * static_cast<double>(factor), static_cast<double>(DataStage::WeightCap)))));
        };
        const int monster = grown(3, 105.0f * 0.01f);
        EXPECT_EQ(SumOf(sums, eCardType::Monster), monster) << "n = " << n;
        EXPECT_EQ(SumOf(sums, eCardType::Potion), monster + grown(1000, 90.0f * 0.01f)) << "n = " << n;
    }
}

TEST_F(DataStageGroupTest, GrownWeightsAreCappedSoTheirSumFitsIn32Bits) {
    std::string members;
    for (const char* kind : {"monster", "potion", "poison", "antidote", "shield", "weapon", "heart", "random",
                             "blocker"}) {
        // A multiplier of 100 doubles the weight for each count, so 40 counts take it far beyond
        // the cap.
        members += std::string(members.empty() ? "" : ", ") + "\"" + kind + "_dice\": 100000000, \"" + kind +
                   "_dice_mult\": 100";
    }
    const DataStageRef stage = Single(members);
    KindWaiting waiting;
    for (eCardType kind : DataStage::DiceKinds()) {
        waiting[kind] = 40;
    }
    // The cap 153391689 becomes 153391696 in single precision.
    const KindWeights sums = stage->GetAccumulated(waiting);
    EXPECT_EQ(sums.front().second, 153391696);
    // Nine capped weights add up to 1380525264, which is below the 32-bit limit of 2147483647.
    EXPECT_EQ(sums.back().second, 9 * 153391696);
}

TEST_F(DataStageGroupTest, AKindWinsUpToAndIncludingItsRunningSum) {
    const DataStageRef stage = Single(R"("monster_dice": 10, "potion_dice": 10)");
    // Sums of 10 and 20: r from 0 to 10 gives Monster, 11 to 19 gives Potion.
    for (const auto& [r, seed] : SeedsForEachDraw(20)) {
        Random::Rules().Seed(seed);
        EXPECT_EQ(stage->PickRandom({}), r <= 10 ? eCardType::Monster : eCardType::Potion) << "r = " << r;
    }
}

TEST_F(DataStageGroupTest, KindsWithoutWeightAreNeverDrawn) {
    const DataStageRef none = Single("");
    // A draw of 0 also satisfies r <= 0, so kinds with a zero or negative weight have to be left
    // out of the comparison; they must not lower the sum for Heart either.
    const DataStageRef negative = Single(R"("monster_dice": -5, "potion_dice": 0, "heart_dice": 8)");
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        Random::Rules().Seed(seed);
        EXPECT_EQ(none->PickRandom({}), eCardType::None);
        EXPECT_EQ(negative->PickRandom({}), eCardType::Heart);
    }
}

TEST_F(DataStageGroupTest, StatesTheRulesOfRecordsAndBalances) {
    const std::string balance = R"({"turn": 0, "monster_hp_inc": 1, "monster_damage_inc": 0,
        "monster_score_inc": 0.5, "poison_turn_inc": 0})";
    const auto valid = Table(Stage(R"("level": 1)"), ", \"after_boss\": " + balance + ", \"last\": " + balance);
    EXPECT_TRUE(valid->IsValid());

    const auto noLast = Table(Stage(R"("level": 1, "boss_turn": 0, "main_bg_path": "Sprites/Nothing")"),
                              ", \"after_boss\": " + balance);
    EXPECT_FALSE(noLast->IsValid());
    std::vector<std::string> broken;
    RuleCheck check(&broken);
    noLast->CheckRules(check);
    // The absent "last" balance keeps values that break each of its rules, which is how its
    // absence is reported. The record's own faults are not in this list, so they are queried
    // separately below.
    EXPECT_EQ(broken, (std::vector<std::string>{"last.turn must be >= 0", "last.monster_hp_inc must be >= 0",
                                                "last.monster_damage_inc must be >= 0",
                                                "last.monster_score_inc must be >= 0",
                                                "last.poison_turn_inc must be >= 0"}));
    // The next check appends to the same vector, so the table's messages have to go first.
    broken.clear();
    RuleCheck recordCheck(&broken);
    noLast->data[0]->CheckRules(recordCheck);
    EXPECT_EQ(broken, (std::vector<std::string>{"boss_turn must be > 0", "main_bg_path must name a picture"}));
    EXPECT_FALSE(Table("")->IsValid());
}

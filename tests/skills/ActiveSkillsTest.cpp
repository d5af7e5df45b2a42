/*
 * Exercises the hero's active skills by using them directly on cards placed on the board. A test
 * asks IsUsable or IsAttackable first, then calls Attack and reads the SkillResult for the end
 * cell, the targets and the spawned cards. ClearCues comes just before the act, so that Cues holds
 * the sounds of that act alone.
 */
#include "cards/RulesFixture.h"

#include "cards/CardRandom.h"
#include "data/DataBlocker.h"
#include "data/DataRandom.h"
#include "data/DataSkill.h"
#include "skills/SkillEat.h"
#include "skills/SkillFactory.h"
#include "skills/SkillInitParam.h"

namespace {

class ActiveSkillsTest : public RulesFixture {
protected:
    // The skill gets index 3 and a cool-down of 3. What the factors mean depends on the type: for
    // Eat, factor1 is a percentage and factor2 the cap.
    ISkill& Make(eSkillType type, int factor1 = 0, int factor2 = 0) {
        auto record = std::make_shared<DataSkill>(type, 3);
        record->factor1 = factor1;
        record->factor2 = factor2;
        ISkill* skill = SkillFactory::Create(SkillInitParam(3, record, &Hero()));
        EXPECT_NE(skill, nullptr);
        return *skill;
    }
    // turn is the life time the blocker has left; above 0 it still waits and cannot be swapped.
    std::shared_ptr<DataBlocker> Blocker(int turn) const {
        auto record = Record<DataBlocker>(eCardType::Blocker);
        record->turn = turn;
        return record;
    }
    std::shared_ptr<DataRandom> FreeBox(eCardType content) const {
        auto record = Record<DataRandom>(eCardType::Random);
        record->gold = 0;
        record->turn = 0;
        record->SpawnType = content;
        return record;
    }
};

TEST_F(ActiveSkillsTest, EatRecoversAPercentOfTheMaximumRoundedUpAndCapped) {
    struct Case {
        int factor1, factor2, maxHP, recover;
    };
    // 30% of 12 is 3.6, rounded up to 4. 30% of 20 is 6, cut to the cap of 5. 10% of 10 is exactly
    // 1 and must not be rounded further. 25% of 14 is 3.5, which gives 4.
    for (const Case c : {Case{30, 5, 12, 4}, Case{30, 5, 20, 5}, Case{10, 9, 10, 1}, Case{25, 9, 14, 4}}) {
        Hero().HP()->SetBase(c.maxHP);
        auto& eat = dynamic_cast<SkillEat&>(Make(eSkillType::Eat, c.factor1, c.factor2));
        EXPECT_EQ(eat.GetRecover(), c.recover) << c.factor1 << "% of " << c.maxHP;
        EXPECT_EQ(eat.GetEffectString(), "+" + std::to_string(c.recover));
    }
}

TEST_F(ActiveSkillsTest, EatFillsTheHeroAndIsNotUsableAtFullHealth) {
    Hero().HP()->SetBase(12);
    ISkill& eat = Make(eSkillType::Eat, 30, 5);
    EXPECT_TRUE(eat.SelfSkill());
    // SetBase leaves the hero at full health, so there is nothing to heal until a point is removed
    // below.
    EXPECT_FALSE(eat.IsUsable());
    Hero().HP()->Remove(1);
    EXPECT_TRUE(eat.IsUsable());
    EXPECT_TRUE(eat.IsAttackable(Hero()));
    EXPECT_FALSE(eat.IsAttackable(*p.At(kRight)));
    ClearCues();
    EXPECT_EQ(eat.Attack(Hero()).type, eSkillContinue::Stop);
    // The skill could restore 4, but only 1 point is missing: 11 becomes 12, not 15.
    EXPECT_EQ(Total(Hero().HP()), 12);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Eat"});
    // Two things bar the skill now: the hero is full again and the cool-down has begun.
    EXPECT_FALSE(eat.IsUsable());
}

TEST_F(ActiveSkillsTest, SkippingATurnCostsOneHitPoint) {
    ISkill& skip = *Hero().Skills()[1];
    ASSERT_EQ(skip.Type(), eSkillType::SkipTurn);
    EXPECT_TRUE(skip.SelfSkill());
    EXPECT_FALSE(skip.IsAttackable(*p.At(kRight)));
    // With a single point left, the cost of the skip is enough to kill the hero.
    Hero().HP()->SetBase(1);
    ClearCues();
    EXPECT_EQ(skip.Attack(Hero()).type, eSkillContinue::Stop);
    EXPECT_EQ(Total(Hero().HP()), 0);
    EXPECT_FALSE(Hero().IsAlive());
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Attack"});
}

TEST_F(ActiveSkillsTest, ChangeSwapsWithAnyCardButTheHeroAndAWaitingBlocker) {
    ISkill& change = Make(eSkillType::Change);
    // This cell is not next to the hero's {2, 2}, so accepting it shows that Change has no limit
    // of reach.
    ICard& far = Place({0, 1}, MonsterRecord(5, 1, 0));
    EXPECT_TRUE(change.IsAttackable(far));
    EXPECT_FALSE(change.IsAttackable(Hero()));
    EXPECT_FALSE(change.IsAttackable(Place(kRight, Blocker(2))));
    EXPECT_TRUE(change.IsAttackable(Place(kLeft, Blocker(0))));
    ICard& looted = Place(kUp, MonsterRecord(5, 1, 0));
    looted.ChangeState(eCardState::Loot);
    EXPECT_TRUE(change.IsAttackable(looted));

    ClearCues();
    const SkillResult result = change.Attack(far);
    EXPECT_EQ(result.type, eSkillContinue::Stop);
    EXPECT_EQ(result.index, CellIndex(0, 1));
    EXPECT_EQ(result.targets, std::vector<ICard*>{&far});
    EXPECT_TRUE(result.HasChange());
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Throw"});
}

TEST_F(ActiveSkillsTest, ThrowStrikesANeighbouringMonsterThroughItsArmour) {
    ISkill& throwing = Make(eSkillType::Throw);
    Hero().Damage()->SetBase(3);
    // Damage 3 meets armour 1 and 4 hit points: the armour takes 1 and the other 2 leave 2 hit
    // points. The floater shows the full 3.
    ICard& monster = Place(kRight, MonsterRecord(4, 5, 1));
    EXPECT_FALSE(throwing.IsAttackable(Place(kLeft, eCardType::Weapon)));
    // Two columns away in the hero's own row, so being in line is not enough.
    EXPECT_FALSE(throwing.IsAttackable(Place({2, 0}, MonsterRecord(4, 5, 1))));
    ClearCues();
    EXPECT_EQ(throwing.Attack(monster).type, eSkillContinue::Stop);
    EXPECT_EQ(Total(monster.Armor()), 0);
    EXPECT_EQ(Total(monster.HP()), 2);
    ASSERT_FALSE(DamageFloaters().empty());
    EXPECT_EQ(DamageFloaters().back(), "-3");
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Throw"});
}

TEST_F(ActiveSkillsTest, DashStrikesWithArmourOpensFreeBoxesAndWearsTheShield) {
    // From the left edge the dash has three cells to cross: the weapon, the monster and the box.
    p.MoveHero({1, 0});
    Hero().Armor()->SetBase(0);
    // With base armour 0 the shield alone sets the force of the dash: 2 points take the monster
    // from 5 to 3. The dash itself then wears the shield from 2 to 1.
    Hero().AddShield(2);
    ICard& passed = Place({1, 1}, eCardType::Weapon);
    ICard& monster = Place({1, 2}, MonsterRecord(5, 1, 0));
    ICard& box = Place({1, 3}, FreeBox(eCardType::Potion));
    ISkill& dash = Make(eSkillType::Dash);
    ASSERT_TRUE(dash.IsAttackable(passed));
    ClearCues();
    const SkillResult result = dash.Attack(passed);
    EXPECT_EQ(result.type, eSkillContinue::Stop);
    EXPECT_EQ(result.index, CellIndex(1, 3));
    // The weapon is crossed without becoming a target, even though it is the card the dash was
    // aimed at.
    EXPECT_EQ(result.targets, std::vector<ICard*>{&monster});
    EXPECT_EQ(Total(monster.HP()), 3);
    ASSERT_EQ(result.spawned.size(), 1u);
    // The opened box is replaced by a new card in the same cell.
    EXPECT_NE(result.spawned.front(), &box);
    EXPECT_EQ(result.spawned.front()->Type(), eCardType::Potion);
    EXPECT_EQ(p.At({1, 3}), result.spawned.front());
    EXPECT_EQ(Hero().Armor()->GetOption()->value, 1);
    EXPECT_EQ(Cues().front(), "Sounds/Dash");
}

TEST_F(ActiveSkillsTest, DashWithoutArmourStillDealsOnePoint) {
    Hero().Armor()->SetBase(0);
    // Armour 0 would give a strike of 0, but the least is 1. The monster's armour drops from 2 to
    // 1 and its hit points stay whole.
    ICard& monster = Place(kRight, MonsterRecord(5, 1, 2));
    ISkill& dash = Make(eSkillType::Dash);
    dash.Attack(monster);
    EXPECT_EQ(Total(monster.Armor()), 1);
    EXPECT_EQ(Total(monster.HP()), 5);
    ASSERT_FALSE(DamageFloaters().empty());
    EXPECT_EQ(DamageFloaters().back(), "-1");
}

TEST_F(ActiveSkillsTest, DashListsTheLineFromTheLowerCellToTheEdge) {
    struct Case {
        CellIndex target;
        std::vector<CellIndex> line;  // the monsters placed, in the expected order
        CellIndex end;
    };
    // Targets are listed by rising cell index, not in the order they are met: a dash to the left
    // from {2, 2} reaches {2, 1} first but lists {2, 0} first. The end is the last cell before the
    // edge.
    const std::vector<Case> cases{
        {kLeft, {{2, 0}, {2, 1}}, {2, 0}},
        {kRight, {{2, 3}}, {2, 3}},
        {kUp, {{3, 2}}, {3, 2}},
        {kDown, {{0, 2}, {1, 2}}, {0, 2}},
    };
    for (const Case& c : cases) {
        std::vector<ICard*> expected;
        for (const CellIndex cell : c.line) {
            expected.push_back(&Place(cell, MonsterRecord(9, 1, 0)));
        }
        // A used dash is cooling down, so each case needs a new one. Attack reports the end cell
        // without moving the hero, so all four directions start from {2, 2}.
        ISkill& dash = Make(eSkillType::Dash);
        const SkillResult result = dash.Attack(*p.At(c.target));
        EXPECT_EQ(result.index, c.end) << c.target;
        EXPECT_EQ(result.targets, expected) << c.target;
    }
}

TEST_F(ActiveSkillsTest, DashNeedsATouchableNeighbourButNotANormalOne) {
    ISkill& dash = Make(eSkillType::Dash);
    EXPECT_FALSE(dash.IsAttackable(Place(kRight, Blocker(2))));
    EXPECT_FALSE(dash.IsAttackable(Place({2, 0}, MonsterRecord(5, 1, 0))));
    ICard& looted = Place(kUp, MonsterRecord(5, 1, 0));
    looted.ChangeState(eCardState::Loot);
    EXPECT_TRUE(dash.IsAttackable(looted));
    ASSERT_EQ(dash.Attack(looted).type, eSkillContinue::Stop);
    EXPECT_FALSE(dash.IsAttackable(looted));  // cooling down
}

}  // namespace

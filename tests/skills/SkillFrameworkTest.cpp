/*
 * Checks the rules that skills share, not the effect of a single one: cool-down, listeners, reach,
 * strike animations, priority and the factory's tests of its parameters. Skills are made for a
 * caster and driven through Attack, while TurnChange moves the turn on which the cool-down
 * depends. An Attack that answers None has not acted and starts no cool-down.
 */
#include "cards/RulesFixture.h"

#include "cards/CardMonster.h"
#include "cards/CardRandom.h"
#include "data/DataRandom.h"
#include "data/DataSkill.h"
#include "skills/SkillBase.h"
#include "skills/SkillFactory.h"
#include "skills/SkillInitParam.h"
#include "skills/SkillNone.h"

#include <climits>

namespace {

class SkillFrameworkTest : public RulesFixture {
protected:
    // Returns the factory's pointer as it is, so that a test can also expect null for a refused
    // type.
    ISkill* Make(eSkillType type, int cool, ICard& caster, int index = 5) {
        return SkillFactory::Create(SkillInitParam(index, std::make_shared<DataSkill>(type, cool), &caster));
    }
};

TEST_F(SkillFrameworkTest, ASkillUsedInTurnFiveWithCoolTwoIsUsableAgainInTurnEight) {
    ISkill* skill = Make(eSkillType::SkipTurn, 2, Hero());
    ASSERT_NE(skill, nullptr);
    // An unused skill counts as last used at -(cool + 1), here -3, which makes it ready in turn 0.
    EXPECT_EQ(skill->LastUsedTurn(), -3);
    EXPECT_TRUE(skill->IsUsable());
    Props().SetTurn(5);
    int told = 0;
    skill->AddListener([&](ISkill& changed) {
        EXPECT_EQ(&changed, skill);
        ++told;
    });
    ASSERT_EQ(skill->Attack(Hero()).type, eSkillContinue::Stop);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(skill->LastUsedTurn(), 5);
    // What remains is last use + cool + 1 - turn: 5 + 2 + 1 - 5 = 3. Turns 6 and 7 leave 2 and 1,
    // and turn 8 brings it to 0.
    EXPECT_EQ(skill->RemainCool(), 3);
    EXPECT_EQ(skill->MaxCool(), 2);
    for (int turn : {6, 7}) {
        TurnChange();
        EXPECT_FALSE(skill->IsUsable()) << turn;
    }
    TurnChange();
    EXPECT_TRUE(skill->IsUsable());
    EXPECT_EQ(skill->RemainCool(), 0);
    TurnChange();
    // In turn 9 the same sum would give -1, but the value stops at 0.
    EXPECT_EQ(skill->RemainCool(), 0);
    EXPECT_EQ(told, 5);  // the use and every turn change
}

TEST_F(SkillFrameworkTest, ResetCoolMakesTheSkillUsableAtOnceWithoutTellingListeners) {
    ISkill* skill = Make(eSkillType::SkipTurn, 4, Hero());
    ASSERT_EQ(skill->Attack(Hero()).type, eSkillContinue::Stop);
    int told = 0;
    skill->AddListener([&](ISkill&) { ++told; });
    skill->ResetCool();
    EXPECT_TRUE(skill->IsUsable());
    // The reset restores the value of an unused skill, -(4 + 1), whatever the current turn is.
    EXPECT_EQ(skill->LastUsedTurn(), -5);
    EXPECT_EQ(told, 0);
}

TEST_F(SkillFrameworkTest, AUseThatDidNotActStartsNoCoolDown) {
    auto record = Record<DataRandom>(eCardType::Random);
    // The hero is given no gold here, so he cannot pay the price of 5 and the box stays closed.
    record->gold = 5;
    record->turn = 0;
    auto& box = Place<CardRandom>(kRight, record);
    ISkill& skill = *box.CurrentSkill();
    // The box's own touch test would refuse; its skill still answers None when asked directly.
    EXPECT_EQ(box.UseSkill(Hero()).type, eSkillContinue::None);
    EXPECT_TRUE(skill.IsUsable());
    EXPECT_EQ(skill.RemainCool(), 0);
    EXPECT_EQ(p.At(kRight), &box);
}

TEST_F(SkillFrameworkTest, AnAttackOnATargetTheSkillCannotReachChangesNothing) {
    ICard& far = Place({2, 0}, MonsterRecord(5, 1, 0));
    ICard& near = Place(kRight, MonsterRecord(5, 1, 0));
    near.ChangeState(eCardState::Loot);
    ISkill& attack = *Hero().CurrentSkill();
    // Each target fails for its own reason: too far away, a neighbour in the loot state, and the
    // user himself. The cast gives the list a single element type, without which it would not
    // compile.
    for (ICard* target : {&far, &near, static_cast<ICard*>(&Hero())}) {
        EXPECT_FALSE(attack.IsAttackable(*target));
        EXPECT_EQ(attack.Attack(*target).type, eSkillContinue::None);
    }
    EXPECT_EQ(Total(far.HP()), 5);
    EXPECT_TRUE(attack.IsUsable());
}

TEST_F(SkillFrameworkTest, TheStrikeAnimationIsNamedByRowsFirst) {
    struct Case {
        CellIndex to;
        std::string_view name;
    };
    const CellIndex from{1, 1};
    // A higher row means up. If row and column both differ, the row decides, so {1, 1} to {2, 2}
    // is AttackUp. The same cell gives an empty name.
    for (const Case c : {Case{{2, 1}, "AttackUp"}, Case{{0, 1}, "AttackDown"}, Case{{1, 2}, "AttackRight"},
                         Case{{1, 0}, "AttackLeft"}, Case{{2, 2}, "AttackUp"}, Case{{0, 0}, "AttackDown"},
                         Case{{1, 1}, ""}}) {
        EXPECT_EQ(SkillBase::AttackAnimationName(from, c.to), c.name) << c.to;
    }
}

TEST_F(SkillFrameworkTest, AStrikePlaysTheAnimationAndDrawsTheStrikerOnTop) {
    ICard& monster = Place(kRight, MonsterRecord(5, 1, 0));
    SkillBase::PlayAttackAnimation(Hero(), monster.Index());
    EXPECT_TRUE(Hero().View().IsPlayAnimation());
    SceneObject& hero = Hero().GetSceneObject();
    // The last sibling is drawn on top, so the striker must hold index count - 1.
    EXPECT_EQ(hero.SiblingIndex(), static_cast<int>(hero.Parent()->ChildCount()) - 1);
}

TEST_F(SkillFrameworkTest, ThePlaceholderNeverActsAndComesLast) {
    // Added as a bare component without Init, it has neither a type nor a stage yet.
    SkillNone& none = Hero().GetSceneObject().AddComponent<SkillNone>();
    EXPECT_EQ(none.Type(), eSkillType::Invalid);
    // The lowest possible priority puts it behind every real skill, and the highest possible
    // cool-down keeps it from becoming ready.
    EXPECT_EQ(none.Priority(), INT_MIN);
    EXPECT_EQ(none.RemainCool(), INT_MAX);
    EXPECT_EQ(none.MaxCool(), INT_MAX);
    EXPECT_EQ(none.GetStage(), nullptr);
    EXPECT_FALSE(none.IsUsable());
    ICard& monster = Place(kRight, MonsterRecord(5, 1, 0));
    EXPECT_FALSE(none.IsAttackable(monster));
    EXPECT_EQ(none.Attack(monster).type, eSkillContinue::None);
    auto record = std::make_shared<DataSkill>(eSkillType::None, 0);
    EXPECT_TRUE(none.Init(SkillInitParam(4, record, &Hero())));
    EXPECT_EQ(none.Type(), eSkillType::None);
    EXPECT_EQ(none.Index(), 4);
    EXPECT_EQ(none.Data(), record);
    EXPECT_LT(none.Priority(), monster.CurrentSkill()->Priority());
}

TEST_F(SkillFrameworkTest, PriorityIsTheTypeValue) {
    // The loop counts through the enum by value, so the types from SkipTurn to Dash must have no
    // gaps, and the factory must know each of them.
    for (int value = static_cast<int>(eSkillType::SkipTurn); value <= static_cast<int>(eSkillType::Dash); ++value) {
        const auto type = static_cast<eSkillType>(value);
        ISkill* skill = Make(type, 0, Hero());
        ASSERT_NE(skill, nullptr) << ToString(type);
        EXPECT_EQ(skill->Type(), type);
        EXPECT_EQ(skill->Priority(), value);
        EXPECT_EQ(skill->Index(), 5);
        EXPECT_EQ(skill->GetStage(), &GetStage());
    }
}

TEST_F(SkillFrameworkTest, TheFactoryRefusesInvalidParams) {
    auto record = std::make_shared<DataSkill>(eSkillType::HeroAttack, 0);
    // Each call spoils one thing: a negative index, no record, no caster, or neither of the last
    // two.
    EXPECT_EQ(SkillFactory::Create(SkillInitParam(-1, record, &Hero())), nullptr);
    EXPECT_EQ(SkillFactory::Create(SkillInitParam(0, nullptr, &Hero())), nullptr);
    EXPECT_EQ(SkillFactory::Create(SkillInitParam(0, record, nullptr)), nullptr);
    EXPECT_EQ(SkillFactory::Create(SkillInitParam(0)), nullptr);
    EXPECT_EQ(Make(eSkillType::Invalid, 0, Hero()), nullptr);
    auto outside = std::make_shared<DataSkill>(eSkillType::HeroAttack, 0);
    // A value that belongs to no type must give null as well, although the record is otherwise
    // complete.
    outside->Type = static_cast<eSkillType>(99);
    EXPECT_EQ(SkillFactory::Create(SkillInitParam(0, outside, &Hero())), nullptr);

    // A card off the board whose object is on its way out.
    SceneObject& loose = p.t.world.CreateObject("Loose");
    ICard& card = loose.AddComponent<CardMonster>();
    EXPECT_TRUE(SkillInitParam(0, record, &card).IsValid());
    loose.Destroy();
    // Index, record and card are the same as in the valid case above, so the refusal comes from
    // the destroyed object alone.
    EXPECT_FALSE(SkillInitParam(0, record, &card).IsValid());
    EXPECT_EQ(SkillFactory::Create(SkillInitParam(0, record, &card)), nullptr);
}

}  // namespace

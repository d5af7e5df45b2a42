/*
 * Checks the behaviour that cards of different kinds share: placement, states, buffs, skills,
 * listeners and the turn step. The fixture supplies a stage with a hero on it, and tests place
 * further cards around the hero, then drive them by a state change, a notification or a whole turn
 * change. Results are read from the card itself and from the shared properties, whose counters are
 * compared with values taken before the action. In a turn change a card's buffs act before its
 * skills are heard, and the expected poison numbers rely on that order.
 */
#include "cards/RulesFixture.h"

#include "cards/BuffPoison.h"
#include "cards/CardMonster.h"
#include "cards/CardWeapon.h"
#include "cards/ICardView.h"
#include "data/DataHero.h"
#include "data/DataPotion.h"
#include "data/DataWeapon.h"
#include "skills/ISkill.h"
#include "skills/SkillNone.h"

namespace {

using CardCoreTest = RulesFixture;

TEST_F(CardCoreTest, ANewCardKnowsItsStageCellTurnAndBuiltInSkill) {
    // The turn count moves before the card is placed, so SpawnTurn has to be taken from the stage
    // at placement.
    Props().AddTurn(4);
    ICard& card = Place(kRight, MonsterRecord(5, 1, 0));
    EXPECT_EQ(card.GetStage(), &GetStage());
    EXPECT_EQ(card.Index(), kRight);
    EXPECT_EQ(card.Type(), eCardType::Monster);
    EXPECT_EQ(card.State(), eCardState::Normal);
    EXPECT_EQ(card.SpawnTurn(), GetStage().Turn());
    ASSERT_EQ(card.Skills().size(), 1u);
    EXPECT_EQ(card.CurrentSkill(), card.Skills().front());
    EXPECT_EQ(card.CurrentSkill()->Type(), eSkillType::MonsterAttack);
    EXPECT_EQ(card.Inventory(), nullptr);
    EXPECT_EQ(Total(card.LifeTime()), 0);
}

TEST_F(CardCoreTest, NeighboursAreTheFourUnitSteps) {
    // The hero stands at {2, 2}. A neighbour differs by one on a single axis, so {3, 3} fails by
    // differing on both and {2, 0} by differing by two.
    ICard& hero = Hero();
    EXPECT_TRUE(hero.IsNeighbor(p.At(kRight)));
    EXPECT_TRUE(hero.IsNeighbor(p.At(kDown)));
    EXPECT_FALSE(hero.IsNeighbor(p.At({3, 3})));  // diagonal
    EXPECT_FALSE(hero.IsNeighbor(&hero));
    EXPECT_FALSE(hero.IsNeighbor(p.At({2, 0})));  // two cells away
    EXPECT_FALSE(hero.IsNeighbor(nullptr));
}

TEST_F(CardCoreTest, AnItemInPlayWithoutHitPointsIsNotAlive) {
    EXPECT_FALSE(Place(kRight, eCardType::Weapon).IsAlive());
    EXPECT_FALSE(Place(kLeft, eCardType::Gold).IsAlive());
    // Being an item does not decide whether a card is alive: this potion counts because its record
    // gives it 3 hit points.
    auto potion = Record<DataPotion>(eCardType::Potion);
    potion->hp = 3;
    EXPECT_TRUE(Place(kUp, potion).IsAlive());
    EXPECT_TRUE(Place(kDown, MonsterRecord(1, 1, 0)).IsAlive());
}

TEST_F(CardCoreTest, LootGivesTheScoreOnceAndZeroesTheNumbers) {
    auto record = MonsterRecord(5, 2, 1);
    record->score = 9;
    record->loot_group = 0;
    ICard& monster = Place(kRight, record);
    const int score = Props().Score;
    const int kills = Props().Kill;
    monster.ChangeState(eCardState::Loot);
    EXPECT_EQ(Props().Score, score + 9);
    EXPECT_EQ(Props().Kill, kills + 1);
    EXPECT_EQ(monster.State(), eCardState::Loot);
    // The score is emptied along with the fighting numbers, so after looting the 9 points exist
    // only in the shared total.
    for (const CardStatRef& stat : {monster.HP(), monster.Damage(), monster.Armor(), monster.Score()}) {
        EXPECT_EQ(Total(stat), 0);
    }
    EXPECT_FALSE(monster.IsAlive());
}

TEST_F(CardCoreTest, LootWithoutScoreAddsNothing) {
    auto record = MonsterRecord(5, 2, 1);
    record->score = 0;
    record->loot_group = 0;
    ICard& monster = Place(kRight, record);
    const int score = Props().Score;
    monster.ChangeState(eCardState::Loot);
    EXPECT_EQ(Props().Score, score);
}

TEST_F(CardCoreTest, ItemKindsGoToDestroyWhateverStateTheyAreGiven) {
    ICard& weapon = Place(kRight, eCardType::Weapon);
    // Loot is asked for but Destroy is what results, so a caller must read State() back rather
    // than assume the state it passed in.
    weapon.ChangeState(eCardState::Loot);
    EXPECT_EQ(weapon.State(), eCardState::Destroy);
    EXPECT_TRUE(weapon.IsDestroyed());
}

TEST_F(CardCoreTest, DataChangedListenersHearEveryNotificationUntilRemoved) {
    ICard& card = Place(kRight, MonsterRecord(5, 1, 0));
    int heard = 0;
    // The listener captures locals by reference, so removing it through this handle also keeps it
    // from being called once they are gone.
    const DelegateHandle handle = card.AddListener([&](ICard& changed) {
        EXPECT_EQ(&changed, &card);
        ++heard;
    });
    card.NotifyDataChange();
    card.NotifyDataChange();
    card.RemoveListener(handle);
    card.NotifyDataChange();
    EXPECT_EQ(heard, 2);
}

TEST_F(CardCoreTest, ASecondBuffOfATypeReplacesTheFirst) {
    ICard& hero = Hero();
    // Buffs are kept one per type. The second poison takes the first one's place, leaving 5 turns
    // rather than 3 or 3 + 5.
    hero.AddBuff(std::make_shared<BuffPoison>(3, &hero, 1, false));
    hero.AddBuff(std::make_shared<BuffPoison>(5, &hero, 2, false));
    ASSERT_TRUE(hero.HasBuff(eBuffType::Poison));
    EXPECT_EQ(hero.GetBuff(eBuffType::Poison)->RemainDuration(), 5);
    hero.RemoveBuff(*hero.GetBuff(eBuffType::Poison));
    EXPECT_FALSE(hero.HasBuff(eBuffType::Poison));
    EXPECT_EQ(hero.GetBuff(eBuffType::Poison), nullptr);
}

TEST_F(CardCoreTest, AnExpiringBuffIsStepped_ThenRemovedInTheSameTurnChange) {
    ICard& hero = Hero();
    hero.HP()->SetBase(10);
    hero.AddBuff(std::make_shared<BuffPoison>(1, &hero, 2, true));
    // The last turn of a buff still does its harm: the tick takes 10 hit points to 8, and only
    // then is the buff removed.
    TurnChange();
    EXPECT_EQ(Total(hero.HP()), 8);
    EXPECT_FALSE(hero.HasBuff(eBuffType::Poison));
}

TEST_F(CardCoreTest, ATurnChangeStepsEachCardThenItsSkillsBeforeTheNextCard) {
    ICard& hero = Hero();
    hero.HP()->SetBase(10);
    hero.AddBuff(std::make_shared<BuffPoison>(3, &hero, 2, true));
    ICard& monster = Place(kRight, MonsterRecord(9, 1, 0));
    monster.AddBuff(std::make_shared<BuffPoison>(3, &monster, 1, true));
    // Calling front() on an empty list is undefined behaviour, so both lists are checked before
    // listeners are attached.
    ASSERT_FALSE(hero.Skills().empty());
    ASSERT_FALSE(monster.Skills().empty());
    // Each entry holds the hit points of hero and monster at the moment a skill is heard, which
    // shows how far the turn has got. Poison takes the hero from 10 to 8 and the monster from 9 to
    // 8.
    std::vector<std::pair<int, int>> heard;
    const auto listen = [&](ISkill& skill) {
        skill.AddListener([&](ISkill&) { heard.emplace_back(Total(hero.HP()), Total(monster.HP())); });
    };
    listen(*hero.Skills().front());
    listen(*monster.Skills().front());
    TurnChange();
    // The hero's skill hears after the hero's poison and before the monster's.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{8, 9}, {8, 8}}));
}

TEST_F(CardCoreTest, SetSkillAndBackToTheBuiltInSkill) {
    ICard& hero = Hero();
    ISkill* builtIn = hero.CurrentSkill();
    // Index 2 is used below, so at least three skills must exist. Index 0 leads back to the skill
    // that was current at the start.
    ASSERT_GE(hero.Skills().size(), 3u);
    hero.SetSkill(2);
    EXPECT_EQ(hero.CurrentSkill(), hero.Skills()[2]);
    hero.SetSkill(0);
    EXPECT_EQ(hero.CurrentSkill(), builtIn);
    EXPECT_EQ(builtIn->Type(), eSkillType::HeroAttack);
}

TEST_F(CardCoreTest, AMissingOrUnservedSkillEntryGetsAnUninitialisedPlaceholder) {
    auto record = Record<DataWeapon>(eCardType::Weapon);
    // The list is held through a shared pointer. Appending to a private copy leaves the original
    // unchanged for whoever else holds it.
    record->Skills = std::make_shared<DataSkillList>(*record->Skills);
    record->Skills->push_back(nullptr);
    record->Skills->push_back(std::make_shared<DataSkill>(eSkillType::Invalid, 0));
    ICard& card = Place(kRight, record);
    // An entry that yields no real skill still takes up a slot, so the positions of the skills
    // around it do not shift.
    ASSERT_EQ(card.Skills().size(), 3u);
    EXPECT_EQ(card.Skills()[0]->Type(), eSkillType::Weapon);
    // Both placeholders report index 0 although they sit in slots 1 and 2, so Index() cannot be
    // used to find one in the list.
    for (std::size_t i : {1u, 2u}) {
        ASSERT_NE(dynamic_cast<SkillNone*>(card.Skills()[i]), nullptr);
        EXPECT_EQ(card.Skills()[i]->Type(), eSkillType::Invalid);
        EXPECT_EQ(card.Skills()[i]->Index(), 0);
        EXPECT_EQ(card.Skills()[i]->Data(), nullptr);
    }
}

TEST_F(CardCoreTest, ARecordOfAnotherClassIsRefused) {
    ICard& monster = Place(kRight, MonsterRecord(5, 2, 1));
    const DataCardRef data = monster.Data();
    monster.SetData(Record<DataWeapon>(eCardType::Weapon));
    // A refused record leaves the card as it was: the old data and the 5 hit points stay, rather
    // than being cleared first.
    EXPECT_EQ(monster.Data(), data);
    EXPECT_EQ(Total(monster.HP()), 5);

    // A card left without data builds no skills and never acts.
    SceneObject& loose = p.t.world.CreateObject("Loose");
    ICard& card = loose.AddComponent<CardMonster>();
    card.SetData(Record<DataWeapon>(eCardType::Weapon));
    card.InitSkills();
    EXPECT_EQ(card.Data(), nullptr);
    EXPECT_EQ(card.Type(), eCardType::None);
    EXPECT_TRUE(card.Skills().empty());
    EXPECT_EQ(card.CurrentSkill(), nullptr);
    EXPECT_FALSE(card.IsAttackable(Hero()));
    EXPECT_EQ(card.UseSkill(Hero()).type, eSkillContinue::None);
    // This object was created directly in the world and never placed on the board, so the test
    // destroys it itself.
    loose.Destroy();
}

TEST_F(CardCoreTest, ADestroyedCardDropsItsTurnStep) {
    ICard& card = Place(kRight, MonsterRecord(5, 1, 0));
    // Counted with the monster already in place, so the drop by one below belongs to this card
    // alone.
    const std::size_t before = Props().CardSteps.Size();
    p.Cards().RemoveCard(card, true);
    // The card held one step, which stepped its skill too.
    EXPECT_EQ(Props().CardSteps.Size(), before - 1);
    // A full turn after the removal exercises the remaining steps, where a leftover one would
    // reach a card that is gone.
    TurnChange();
}

}  // namespace

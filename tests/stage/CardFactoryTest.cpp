/*
 * Checks how the card factory counts, picks, grows and builds cards on a board set up by
 * PlayFixture. Tests write turns and stage records directly, then either place cards or ask the
 * factory for one, and read its counters back. Each placed card goes through the factory's
 * bookkeeping, which in turn feeds the weights of later picks and the timing of the boss. The
 * balance tests build on a second fixture that puts a boss on the board first, because growth is
 * measured from the turn it was created.
 */
#include "support/PlayFixture.h"

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "core/GVar.h"
#include "data/DataLoader.h"
#include "data/DataMonster.h"
#include "data/DataPoison.h"
#include "stage/CardFactory.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/PlayPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class CardFactoryTest : public ::testing::Test {
protected:
    int Spawned(eCardType type) const { return factory.Spawned().at(type); }
    int Waiting(eCardType type) const { return factory.Waiting().at(type); }
    // The record is handed out writable: a test tunes it in place, and the factory works from the
    // changed values without being told.
    DataStage& Level1() const { return *GVar::Data().Stages->Get(1); }
    // Moves the clock without playing, so no cards are dealt and the waiting counts stay as they
    // were.
    void SetTurn(int turn) { stage.Props().Turn = turn; }

    // Must stay ahead of the two references below: members are initialised in declaration order,
    // and both are bound to objects reached through this one.
    PlayFixture play;
    Stage& stage = play.GetStage();
    CardFactory& factory = *stage.Factory();
};

TEST_F(CardFactoryTest, EveryCreatedCardCountsForItsKindAndAgesTheOthers) {
    // The first board does not count: the level handler resets after it.
    for (const auto& [type, count] : factory.Spawned()) {
        EXPECT_EQ(count, 0) << ToString(type);
        EXPECT_EQ(Waiting(type), 0) << ToString(type);
    }
    // One entry per kind, present with a zero count even before a card of that kind is made.
    EXPECT_EQ(factory.Spawned().size(), 13u);

    play.Place({0, 0}, eCardType::Potion);
    play.Place({0, 1}, eCardType::Weapon);
    // A second weapon in a row: its own waiting count goes back to 0 while those of the other
    // kinds rise by one.
    play.Place({0, 2}, eCardType::Weapon);
    EXPECT_EQ(Spawned(eCardType::Potion), 1);
    EXPECT_EQ(Spawned(eCardType::Weapon), 2);
    EXPECT_TRUE(factory.HasType(eCardType::Weapon));
    EXPECT_FALSE(factory.HasType(eCardType::Monster));
    // The potion came first and two weapons followed, so it has waited 2 cards. The monster was
    // not among the three, so it has waited 3.
    EXPECT_EQ(Waiting(eCardType::Potion), 2);
    EXPECT_EQ(Waiting(eCardType::Weapon), 0);
    EXPECT_EQ(Waiting(eCardType::Monster), 3);
}

TEST_F(CardFactoryTest, ResetClearsTheCountsAndTheBossDeathButNotTheBossSpawn) {
    SetTurn(7);
    // Placing the boss at turn 7 stores its spawn turn, the one value here that has to outlive the
    // reset.
    play.Place({0, 0}, eCardType::Boss);
    factory.OnBossDead(9);
    factory.Reset();
    EXPECT_FALSE(factory.HasType(eCardType::Boss));
    EXPECT_EQ(Waiting(eCardType::Monster), 0);
    EXPECT_EQ(factory.PrevBossDeadTurn(), 0);
    EXPECT_EQ(factory.PrevBossSpawnTurn(), 7);
}

TEST_F(CardFactoryTest, TheBossComesOnItsTurnAfterThePreviousBossLeftAndOnlyOnce) {
    Level1().boss_turn = 30;
    // The wait runs from the death of the previous boss: 40 + 30 = 70, so turn 69 is one too early
    // and turn 70 is the first that gives a boss.
    factory.OnBossDead(40);
    SetTurn(69);
    EXPECT_NE(factory.PickCardData(false)->Type, eCardType::Boss);
    SetTurn(70);
    const DataCardRef boss = factory.PickCardData(false);
    ASSERT_EQ(boss->Type, eCardType::Boss);

    // Placing the picked record is what the spawn turn is read back from: the boss now counts as
    // having come at turn 70.
    play.Place({0, 0}, boss);
    EXPECT_EQ(factory.PrevBossSpawnTurn(), 70);
    // Turn 500 is far beyond another 30 turns, but no death has followed the spawn at 70, so no
    // further boss is due. The draw is repeated because one pick would show little.
    SetTurn(500);
    for (int i = 0; i < 50; ++i) {
        EXPECT_NE(factory.PickCardData(false)->Type, eCardType::Boss);
    }
}

TEST_F(CardFactoryTest, AKindNotDealtForAWhileWeighsMoreUntilItIsDealt) {
    DataStage& record = Level1();
    record.monster_dice = 50;
    record.potion_dice = 10;
    // With the other kinds at zero, the first two running sums depend on the monster and potion
    // weights alone.
    record.poison_dice = record.antidote_dice = record.shield_dice = record.weapon_dice = 0;
    record.heart_dice = record.random_dice = record.blocker_dice = 0;
    // A multiplier of 0 keeps the monster weight at 50 however long it waits.
    record.monster_dice_mult = 0;
    record.potion_dice_mult = 100;  // doubles per card dealt without a potion
    // Run again after the edits and before the sums are asked for, so that nothing is prepared
    // from the old dice.
    record.PostSerialize(play.t.resources);

    // Three cards without a potion double its weight three times: 10, 20, 40, 80.
    for (const CellIndex cell : {CellIndex(0, 0), CellIndex(0, 1), CellIndex(0, 2)}) {
        play.Place(cell, eCardType::Monster);
    }
    const KindWeights sums = record.GetAccumulated(factory.Waiting());
    // The entries are running sums, not single weights: the monster ends at 50 and the potion at
    // 50 + 80 = 130.
    EXPECT_EQ(sums[0], std::make_pair(eCardType::Monster, 50));
    EXPECT_EQ(sums[1], std::make_pair(eCardType::Potion, 50 + 80));

    play.Place({0, 3}, eCardType::Potion);
    // The potion's wait is back to 0 and its weight back to 10, giving 50 + 10 = 60. The monster
    // has now waited one card, but its multiplier of 0 adds nothing.
    EXPECT_EQ(record.GetAccumulated(factory.Waiting())[1].second, 60);
}

// Starts each test with a living boss created at turn 50 and one growth step per 10 turns.
// ChangeBalance hands back the very same record when nothing grows, so the tests compare pointers
// to tell the two cases apart.
class ChangeBalanceTest : public CardFactoryTest {
protected:
    void SetUp() override {
        DataStageBalance& afterBoss = GVar::Data().Stages->after_boss;
        afterBoss.turn = 10;
        // The half point makes rounding visible: one step adds 1.5, which counts as 1, while two
        // steps add a full 3.
        afterBoss.monster_hp_inc = 1.5f;
        afterBoss.monster_damage_inc = 1.0f;
        afterBoss.monster_score_inc = 2.0f;
        afterBoss.poison_turn_inc = 0.5f;
        // Has to come before the boss is placed, since the turn at that moment becomes the start
        // of the growth.
        SetTurn(50);
        play.Place({0, 0}, eCardType::Boss);  // created at turn 50, still alive
        monster = play.RecordAs<DataMonster>(eCardType::Monster);
    }

    std::shared_ptr<DataMonster> monster;
};

TEST_F(ChangeBalanceTest, MonstersGrowOneStepPerBalanceTurnsSinceTheBossCame) {
    // Nine turns after the boss is less than one step of 10, so the record comes back as it is.
    SetTurn(59);
    EXPECT_EQ(factory.ChangeBalance(monster), monster);
    // 19 turns hold one whole step; the remaining 9 do not count.
    SetTurn(69);
    const auto oneStep = std::dynamic_pointer_cast<DataMonster>(factory.ChangeBalance(monster));
    ASSERT_NE(oneStep, monster);
    EXPECT_EQ(oneStep->hp, monster->hp + 1);
    EXPECT_EQ(oneStep->damage, monster->damage + 1);
    EXPECT_EQ(oneStep->score, monster->score + 2);
    EXPECT_EQ(oneStep->loot_group, monster->loot_group);
    // 20 turns make two steps. The health gain is 2 * 1.5 = 3 and not 1 + 1, so the fraction is
    // dropped after multiplying and not at each step.
    SetTurn(70);
    const auto twoSteps = std::dynamic_pointer_cast<DataMonster>(factory.ChangeBalance(monster));
    EXPECT_EQ(twoSteps->hp, monster->hp + 3);
    EXPECT_EQ(twoSteps->score, monster->score + 4);
}

TEST_F(ChangeBalanceTest, TheSharedRecordIsNeverChangedAndABossStaysABoss) {
    // Three steps are due, so a growing copy has to be made; the record is shared by the cards of
    // its kind and must keep its values.
    SetTurn(80);
    const int hp = monster->hp;
    factory.ChangeBalance(monster);
    EXPECT_EQ(monster->hp, hp);

    const DataCardRef boss = play.Record(eCardType::Boss);
    // A boss grows as monsters do, into a new record, and that record must still carry the boss
    // type.
    const DataCardRef grown = factory.ChangeBalance(boss);
    EXPECT_NE(grown, boss);
    EXPECT_EQ(grown->Type, eCardType::Boss);
}

TEST_F(ChangeBalanceTest, PoisonsLastLongerAndOtherKindsNeverChange) {
    SetTurn(90);  // four steps
    const auto poison = play.RecordAs<DataPoison>(eCardType::Poison);
    const auto grown = std::dynamic_pointer_cast<DataPoison>(factory.ChangeBalance(poison));
    // 4 * 0.5 = 2 more turns, while the damage per tick stays as it was.
    EXPECT_EQ(grown->duration, poison->duration + 2);
    EXPECT_EQ(grown->tick_damage, poison->tick_damage);
    const DataCardRef heart = play.Record(eCardType::Heart);
    // A heart has no growth at all, so even after four steps the same pointer comes back.
    EXPECT_EQ(factory.ChangeBalance(heart), heart);
}

TEST_F(ChangeBalanceTest, NothingGrowsOnceTheBossHasLeftTheBoard) {
    // One step would be due here, but with the boss gone neither this turn nor the 40 turns
    // reached below count.
    SetTurn(60);
    play.Cards().RemoveCard(CellIndex(0, 0));
    SetTurn(90);
    EXPECT_EQ(factory.ChangeBalance(monster), monster);
}

TEST_F(ChangeBalanceTest, AtTheLastLevelMonstersGrowWithTheTurnsSpentInTheLevel) {
    DataStageBalance& last = GVar::Data().Stages->last;
    last.turn = 5;
    last.monster_hp_inc = 1.0f;
    stage.Props().Level = GVar::Data().Stages->GetLastLevel();
    // 12 turns in the level at 5 per step make 2 whole steps, so health rises by 2. The turn is
    // still 50, when the boss came, so the growth after a boss adds nothing here.
    stage.Props().StageTurn = 12;
    const auto grown = std::dynamic_pointer_cast<DataMonster>(factory.ChangeBalance(monster));
    EXPECT_EQ(grown->hp, monster->hp + 2);

    // Zero turns per step means no growth; it must not be used as a divisor.
    last.turn = 0;
    EXPECT_EQ(factory.ChangeBalance(monster), monster);
}

TEST_F(CardFactoryTest, ACardIsBuiltUnderThePanelAtItsCellAndLogged) {
    SetTurn(4);
    // Dropped so that a shield made for the first board could not satisfy the check on the log.
    play.log.Clear();
    ICard* card = factory.CreateCard({1, 3}, play.Record(eCardType::Shield), false);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(play.log.Contains("Create card Shield"));
    EXPECT_EQ(card->Index(), CellIndex(1, 3));
    EXPECT_EQ(card->SpawnTurn(), 4);
    EXPECT_EQ(card->Type(), eCardType::Shield);
    EXPECT_FALSE(card->View().IsVisible());
    // A card of the first board serves as the reference: old and new cards must share one parent,
    // the object that carries the PlayPanel.
    EXPECT_EQ(card->GetSceneObject().Parent(), play.At({0, 0})->GetSceneObject().Parent());
    EXPECT_NE(card->GetSceneObject().Parent()->GetComponent<PlayPanel>(), nullptr);
}

TEST_F(CardFactoryTest, EachKindTakesTheLeanestTemplateThatShowsItsMarks) {
    const std::vector<std::pair<eCardType, const char*>> expected{
        {eCardType::Hero, CardFactory::kCardPrefabPath},       {eCardType::Monster, CardFactory::kMonsterCardPrefabPath},
        {eCardType::Boss, CardFactory::kMonsterCardPrefabPath}, {eCardType::Potion, CardFactory::kPlainCardPrefabPath},
        {eCardType::Trash, CardFactory::kPlainCardPrefabPath},  {eCardType::None, CardFactory::kPlainCardPrefabPath}};
    // The hero has its own template, monsters and bosses share one, and the other kinds listed,
    // None included, use the plain one.
    for (const auto& [type, path] : expected) {
        const std::string* prefab = factory.FindPrefab(type);
        ASSERT_NE(prefab, nullptr) << ToString(type);
        EXPECT_EQ(*prefab, path) << ToString(type);
    }
    // Count is the end marker of the enum and not a kind, so there is no template and the answer
    // is null.
    EXPECT_EQ(factory.FindPrefab(eCardType::Count), nullptr);
}

TEST_F(CardFactoryTest, OnAWiderBoardTheHeroStartsInTheMiddleCell) {
    const auto panels = play.t.world.FindAll<PlayPanel>();
    ASSERT_EQ(panels.size(), 1u);
    // A second factory on the same stage and panel, differing in its board of 3 rows by 5 columns.
    // The panel is the single one in the world, as checked above.
    CardFactory wide(CardFactoryInitParam{&stage, panels.front(), CellCount(3, 5), {}});
    const std::vector<ICard*> board = wide.CreateCards();
    ASSERT_EQ(board.size(), 15u);
    const auto hero = std::find_if(board.begin(), board.end(), [](ICard* c) { return c->Type() == eCardType::Hero; });
    ASSERT_NE(hero, board.end());
    // Half of each count, rounded down: row 3 / 2 = 1, column 5 / 2 = 2.
    EXPECT_EQ((*hero)->Index(), CellIndex(1, 2));
    EXPECT_EQ(std::count_if(board.begin(), board.end(), [](ICard* c) { return c->Type() == eCardType::Hero; }), 1);
}

}  // namespace

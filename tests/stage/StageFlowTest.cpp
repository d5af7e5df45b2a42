/*
 * Plays turns on a board of gold cards and checks what a tap sets in motion: counters, sounds,
 * strikes after a move, the item offer after a boss dies, and the death, revive and retry paths.
 * SetUp puts the turn at 3 and empties the sound record, so each test counts from there. A test
 * places the cards it needs and then taps. Tap returns with slides and sequences still running,
 * while Play goes on to rest, so checks made right after Tap see the middle of the action.
 */
#include "support/PlayFixture.h"

#include "board/CardStat.h"
#include "cards/CardHero.h"
#include "cards/CardMonster.h"
#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "core/GVar.h"
#include "data/DataBlocker.h"
#include "data/DataLoader.h"
#include "data/DataMonster.h"
#include "data/DataTextGroup.h"
#include "engine/Text.h"
#include "stage/CardFactory.h"
#include "stage/CardMove.h"
#include "stage/ItemBuyDialog.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/SystemMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

int HP(const ICard& card) { return static_cast<int>(*card.HP()); }

class StageFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gold all around the hero, so the only monsters, bosses and blockers at the start are
        // those a test places.
        play.FillBoard(play.Record(eCardType::Gold));
        stage.Props().Turn = 3;  // every card was dealt before this turn
        // Done last, so that sounds played while the fixture dealt and filled the board do not
        // count in Plays.
        play.t.platform.Audio().ClearPlays();
    }

    // Compares whole clip names: Plays("Miss") counts the entries equal to "Sounds/Miss" since
    // SetUp cleared the record.
    int Plays(const std::string& cue) {
        const auto names = play.t.platform.Audio().ClipNames();
        return static_cast<int>(std::count(names.begin(), names.end(), "Sounds/" + cue));
    }

    // Armor and loot group are zeroed, so neither the shipped armor nor a loot drop can change
    // what a fight does to the numbers a test checks.
    std::shared_ptr<DataMonster> Monster(int hp, int damage, eAutoAttackType autoAttack) const {
        auto monster = play.RecordAs<DataMonster>(eCardType::Monster);
        monster->hp = hp;
        monster->damage = damage;
        monster->armor = 0;
        monster->auto_attack = static_cast<int>(autoAttack);
        monster->loot_group = 0;
        return monster;
    }

    // With 0 damage the fight costs the hero nothing. Loot group 0 leaves the dead boss on its
    // cell; a group with loot lets the loot take its place.
    std::shared_ptr<DataMonster> Boss(int hp, int lootGroup) const {
        auto boss = play.RecordAs<DataMonster>(eCardType::Boss);
        boss->hp = hp;
        boss->damage = 0;
        boss->armor = 0;
        boss->loot_group = lootGroup;
        return boss;
    }

    // Must stay declared before the two references below, which are initialized from it in
    // declaration order.
    PlayFixture play;
    Stage& stage = play.GetStage();
    StageProps& props = stage.Props();
};

TEST_F(StageFlowTest, ALootStepIsOneTurnWorthTheStageScore) {
    play.Place({2, 1}, eCardType::Trash);
    const int score = props.Score;
    ASSERT_TRUE(play.Play({2, 1}));
    EXPECT_EQ(props.Turn, 4);
    // SetUp changed only Turn, so the stage's own turn count still goes from 1 to 2 while Turn
    // goes from 3 to 4.
    EXPECT_EQ(props.StageTurn, 2);
    EXPECT_EQ(props.Score, score + stage.Data()->score);
    EXPECT_EQ(props.Touch, 1);
    EXPECT_EQ(Plays("Miss"), 0);
}

TEST_F(StageFlowTest, TapsWhileCardsSlideOrASequenceRunsAreOnlyCounted) {
    play.Place({2, 1}, eCardType::Trash);
    play.Place({1, 2}, eCardType::Trash);
    play.Tap({2, 1});
    ASSERT_TRUE(stage.Move()->Moving());
    // The hero has already left {2,2} and the card following it holds that index, so the tap does
    // reach a card although the slide is still running.
    play.Tap({2, 2});
    EXPECT_EQ(props.Touch, 2);
    EXPECT_EQ(props.Turn, 4);
    EXPECT_EQ(Plays("Miss"), 1);

    // Steps only to the frame where the slide ends. RunUntilRest would run past the sequence that
    // has to refuse the next tap.
    while (stage.Move()->Moving()) {
        play.t.Step();
    }
    ASSERT_TRUE(stage.IsSequenceRunning());
    // {1,1} is directly below the hero, now at {2,1}, so distance is not what refuses this tap.
    play.Tap({1, 1});
    EXPECT_EQ(props.Touch, 3);
    EXPECT_EQ(props.Turn, 4);
    EXPECT_EQ(Plays("Miss"), 2);
    ASSERT_TRUE(play.RunUntilRest());
}

TEST_F(StageFlowTest, LootOrACardOutOfReachIsAMissAndNoTurn) {
    // Both tapped cells lie two steps from the hero at {2,2}, one along its row and one along its
    // column: a straight line does not extend the reach.
    play.Place({2, 0}, eCardType::Trash);
    const auto before = play.At({0, 2});
    play.Tap({2, 0});
    play.Tap({0, 2});
    EXPECT_EQ(props.Turn, 3);
    EXPECT_EQ(props.Touch, 2);
    EXPECT_EQ(Plays("Miss"), 2);
    EXPECT_EQ(play.At({0, 2}), before);
    EXPECT_EQ(play.Hero().Index(), CellIndex(2, 2));
    EXPECT_TRUE(play.AtRest());
}

TEST_F(StageFlowTest, ARefusedTouchShowsTheCardsReasonInRed) {
    auto blocker = play.RecordAs<DataBlocker>(eCardType::Blocker);
    blocker->turn = 3;
    play.Place({2, 1}, blocker);
    play.Tap({2, 1});
    EXPECT_EQ(props.Turn, 3);
    EXPECT_EQ(Plays("Miss"), 1);
    const auto messages = play.t.world.FindAll<SystemMessage>();
    // Exactly one message must exist, since the stage treats a dialog kind found twice as absent
    // and would then show nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front()->Object().IsActiveSelf());
    const Text* text = messages.front()->Object().GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    // Compared with the text table and not with a literal, so rewording the message does not break
    // the test.
    EXPECT_EQ(text->text, GVar::Texts().Find("blocker_wait"));
    EXPECT_EQ(text->color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(StageFlowTest, AFightThatMovesNothingLetsNoMonsterStrikeBack) {
    ICard& foe = play.Place({2, 1}, Monster(20, 1, eAutoAttackType::Always));
    play.Place({1, 2}, Monster(20, 3, eAutoAttackType::Always));
    const int hp = HP(play.Hero());
    play.Tap({2, 1});
    EXPECT_FALSE(stage.Move()->Moving());
    EXPECT_TRUE(stage.HasRunningSequence());
    ASSERT_TRUE(play.RunUntilRest());
    // If strikes after a move ran here too, the foe would take 1 more and its neighbour 3, leaving
    // hp - 5.
    EXPECT_EQ(HP(play.Hero()), hp - 1);  // only the fought monster's strike
    EXPECT_LT(HP(foe), 20);
    EXPECT_EQ(props.Turn, 4);
    EXPECT_EQ(props.Move, 0);
}

// The damage is the hero's total loss so far, not the loss per move: Once gives 1 and then still
// 1, Always gives 1 and then 2.
struct AutoStrike {
    eAutoAttackType type;
    int damageAfterOneMove;
    int damageAfterTwoMoves;
};

// GoogleTest finds this overload by the argument's type and uses it to name the parameter in
// failure output, instead of dumping its bytes.
void PrintTo(const AutoStrike& strike, std::ostream* out) { *out << "auto_attack " << static_cast<int>(strike.type); }

class AutoAttackTest : public StageFlowTest, public ::testing::WithParamInterface<AutoStrike> {};

TEST_P(AutoAttackTest, AMonsterBesideTheHeroStrikesAfterAMoveAsOftenAsItsKindAllows) {
    // The hero steps left next to the monster above, then down, and the
    // monster follows it.
    ICard& monster = play.Place({3, 1}, Monster(20, 1, GetParam().type));
    play.Place({2, 1}, eCardType::Trash);
    const int hp = HP(play.Hero());
    ASSERT_TRUE(play.Play({2, 1}));
    EXPECT_EQ(HP(play.Hero()), hp - GetParam().damageAfterOneMove);
    // Each strike takes 1 HP, so the expected damage is also the expected number of attack sounds.
    EXPECT_EQ(Plays("Attack"), GetParam().damageAfterOneMove);
    // Once has used up its strike by now and reports false like None; only Always can still
    // attack.
    EXPECT_EQ(dynamic_cast<CardMonster&>(monster).HasAutoAttack(), GetParam().type == eAutoAttackType::Always);

    play.Place({1, 1}, eCardType::Trash);
    ASSERT_TRUE(play.Play({1, 1}));
    // The monster must have followed into the cell above the hero. Left behind at {3,1}, it would
    // be out of reach, and a missing second strike would prove nothing about its kind.
    EXPECT_EQ(monster.Index(), CellIndex(2, 1));
    EXPECT_EQ(HP(play.Hero()), hp - GetParam().damageAfterTwoMoves);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutoAttackTest,
                         ::testing::Values(AutoStrike{eAutoAttackType::Once, 1, 1},
                                           AutoStrike{eAutoAttackType::Always, 1, 2},
                                           AutoStrike{eAutoAttackType::None, 0, 0}),
                         [](const ::testing::TestParamInfo<AutoStrike>& info) {
                             // The suffix becomes part of the test's name, so it must be unique
                             // and hold only letters, digits or underscores.
                             return std::to_string(static_cast<int>(info.param.type));
                         });

TEST_F(StageFlowTest, AMonsterCreatedInThisTurnsRefillDoesNotStrike) {
    // Every refill is a monster that always strikes.
    DataStage& record = *GVar::Data().Stages->Get(1);
    // Changes the loaded stage record itself and not a copy, because the refill draws from the
    // loaded data.
    record.potion_dice = record.poison_dice = record.antidote_dice = record.shield_dice = record.weapon_dice = 0;
    record.heart_dice = record.random_dice = record.blocker_dice = 0;
    // Has to come after the dice are set, so that the record takes up the new values before the
    // refill picks a card.
    record.PostSerialize(play.t.resources);
    for (const DataMonsterRef& monster : GVar::Data().Cards.FindAs<DataMonsterGroup>(eCardType::Monster)->data) {
        monster->auto_attack = static_cast<int>(eAutoAttackType::Always);
    }
    auto blocker = play.RecordAs<DataBlocker>(eCardType::Blocker);
    blocker->turn = 5;
    play.MoveHero({1, 1});
    // Right behind the hero's step from {1,1} to {1,2}, the blocker keeps any card from following.
    // The hero's old cell is then refilled with a new card that borders the hero.
    play.Place({1, 0}, blocker);
    play.Place({1, 2}, eCardType::Trash);
    const int hp = HP(play.Hero());

    ASSERT_TRUE(play.Play({1, 2}));
    ICard* fresh = play.At({1, 1});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Type(), eCardType::Monster);
    // The new monster is beside the hero and of the striking kind, so its spawn turn is what holds
    // it back.
    EXPECT_EQ(fresh->SpawnTurn(), props.Turn);
    EXPECT_EQ(HP(play.Hero()), hp);
}

TEST_F(StageFlowTest, KillingTheBossRaisesTheLevelAndOffersItemsAfterTheDelay) {
    play.Place({2, 1}, Boss(1, 11));
    props.Gold = 0;
    play.Tap({2, 1});
    EXPECT_EQ(props.Level, 2);
    EXPECT_EQ(props.StageTurn, 0);
    EXPECT_EQ(Plays("Win"), 1);
    ItemBuyDialog& offer = *stage.GetItemBuyDialog();
    // The offer has its data as soon as the boss dies, well before it becomes visible.
    EXPECT_EQ(offer.Data(), GVar::Data().ItemBuys->Find(1));
    EXPECT_FALSE(offer.IsVisible());
    // Taken from the dialog's own setting, so the check stays short of the delay whatever its
    // length. RunUntilRest then covers the remainder, as the pending offer keeps the stage from
    // being at rest.
    play.t.StepSeconds(offer.ShowDelaySec * 0.8f);
    EXPECT_FALSE(offer.IsVisible());
    ASSERT_TRUE(play.RunUntilRest());
    EXPECT_TRUE(offer.IsVisible());

    // The boss left the board with its loot; the next one waits for the new level's boss turn.
    const int deadTurn = stage.Cards()->PrevBossDeadTurn();
    EXPECT_EQ(deadTurn, 4);
    EXPECT_FALSE(stage.Cards()->HasType(eCardType::Boss));
    CardFactory& factory = *stage.Factory();
    // The turn is set by hand instead of being played. The wait counts from the boss's death on
    // turn 4, so a boss_turn of 10 would mean no boss on turn 13 and one on turn 14.
    props.Turn = deadTurn + stage.Data()->boss_turn - 1;
    EXPECT_NE(factory.PickCardData(false)->Type, eCardType::Boss);
    props.Turn = deadTurn + stage.Data()->boss_turn;
    EXPECT_EQ(factory.PickCardData(false)->Type, eCardType::Boss);
}

TEST_F(StageFlowTest, ADeadBossLeftOnTheBoardRaisesTheLevelOnlyOnce) {
    play.Place({2, 1}, Boss(1, 0));  // no loot: the dead boss stays
    ASSERT_TRUE(play.Play({2, 1}));
    ASSERT_EQ(play.At({2, 1})->Type(), eCardType::Boss);
    EXPECT_EQ(props.Level, 2);
    // The first kill has opened the offer. Once hidden, it can be visible below only if the level
    // was raised again.
    stage.GetItemBuyDialog()->Hide();

    // A second full turn with the dead boss still on the board gives the stage another chance to
    // count it.
    play.Place({1, 2}, eCardType::Trash);
    ASSERT_TRUE(play.Play({1, 2}));
    EXPECT_EQ(props.Level, 2);
    EXPECT_FALSE(stage.GetItemBuyDialog()->IsVisible());
    EXPECT_EQ(Plays("Win"), 1);
}

class DeathTest : public StageFlowTest {
protected:
    // The hero at 1 HP fights a monster that strikes first and kills it.
    void Die() {
        play.Hero().HP()->Remove(HP(play.Hero()) - 1);
        // The None kind rules out a strike after a move, so the hero dies in the fight itself. The
        // hero must stand at {2,2} for this cell to be in reach; the fight leaves it there, so Die
        // can be called again after a revive.
        play.Place({2, 1}, Monster(20, 5, eAutoAttackType::None));
        play.Tap({2, 1});
    }
};

TEST_F(DeathTest, TheDeathSequenceWaitsForTheStrikesThenPausesBeforeTheEnd) {
    // The hero at 1 HP steps next to a monster that strikes after the move.
    play.Hero().HP()->Remove(HP(play.Hero()) - 1);
    play.Place({3, 1}, Monster(20, 5, eAutoAttackType::Always));
    play.Place({2, 1}, eCardType::Trash);
    play.Tap({2, 1});
    float lastAnimating = 0.0f;
    // Ends with the first frame that has played the death sound. The time limit makes a missing
    // sequence fail the test instead of hanging it.
    while (Plays("Dead") == 0 && play.t.platform.RealTime() < 10.0f) {
        EXPECT_LT(props.DeadTime, 0.0f);
        if (stage.IsPlayAnimation()) {
            // Keeps the last moment at which something was still animating; the pause is measured
            // from here.
            lastAnimating = play.t.platform.RealTime();
        }
        play.t.Step();
    }
    ASSERT_FALSE(play.Hero().IsAlive());
    ASSERT_GT(lastAnimating, 0.0f);
    // Time advances in whole frames, so a pause of 0.3 seconds may measure up to one frame short.
    EXPECT_GE(play.t.platform.RealTime() - lastAnimating, 0.3f - HeadlessPlatform::kFrameSeconds);
    EXPECT_EQ(Plays("Dead"), 1);
    EXPECT_GE(props.DeadTime, lastAnimating);
    ASSERT_TRUE(play.RunUntilRest());
    play.Cards().ForEach([](ICard& card) { EXPECT_FALSE(card.View().IsEnable()); });

    const int turn = props.Turn;
    // The monster is directly above the hero, so the tap is refused because the run is over and
    // not because of distance.
    play.Tap({3, 1});
    EXPECT_EQ(props.Turn, turn);
}

TEST_F(DeathTest, DyingInAFightEndsTheRunAtTheTurnsEnd) {
    Die();
    EXPECT_FALSE(play.Hero().IsAlive());
    EXPECT_EQ(props.Turn, 4);
    // The hero is dead within the tap, but the sound and the death time come only from the
    // sequence that now starts.
    EXPECT_TRUE(stage.IsSequenceRunning());
    ASSERT_TRUE(play.RunUntilRest());
    EXPECT_EQ(Plays("Dead"), 1);
    EXPECT_GE(props.DeadTime, 0.0f);
}

TEST_F(DeathTest, AReviveRefillsTheHeroAndPlayGoesOnWithTheSameRun) {
    Die();
    ASSERT_TRUE(play.RunUntilRest());
    const int turn = props.Turn;
    const int score = props.Score;
    // Kept to show that the revive goes on with the same cards; a new deal would put another
    // object here.
    ICard* foe = play.At({2, 1});
    EXPECT_FALSE(stage.IsRevived());

    stage.Revive();
    EXPECT_TRUE(stage.IsRevived());
    EXPECT_TRUE(play.Hero().IsAlive());
    EXPECT_TRUE(play.Hero().HP()->IsMax());
    EXPECT_EQ(props.DeadTime, -1.0f);
    EXPECT_EQ(props.Turn, turn);
    EXPECT_EQ(props.Score, score);
    EXPECT_EQ(play.At({2, 1}), foe);
    play.Cards().ForEach([](ICard& card) { EXPECT_TRUE(card.View().IsEnable()); });

    // A second death in the same run: the revive has been used.
    Die();
    ASSERT_TRUE(play.RunUntilRest());
    EXPECT_FALSE(play.Hero().IsAlive());
    EXPECT_TRUE(stage.IsRevived());
}

TEST_F(DeathTest, ARetryStartsAFreshRunWithReviveAvailableAgain) {
    Die();
    ASSERT_TRUE(play.RunUntilRest());
    stage.Revive();
    const CardHero* oldHero = &play.Hero();
    // Gives the factory a turn other than 0, so that the reset checked below is visible.
    stage.Factory()->OnBossDead(3);

    stage.Restart(true);
    EXPECT_FALSE(stage.IsRevived());
    EXPECT_EQ(props.Level, 1);
    EXPECT_EQ(props.Turn, 1);
    EXPECT_EQ(props.StageTurn, 1);
    EXPECT_EQ(props.Score, 0);
    EXPECT_EQ(props.Gold, 0);
    EXPECT_EQ(props.Touch, 0);
    // The full 4 by 4 board, with the hero counted as one of its cards.
    EXPECT_EQ(stage.Cards()->Cards().size(), 16u);
    EXPECT_NE(&play.Hero(), oldHero);
    EXPECT_TRUE(play.Hero().IsAlive());
    EXPECT_EQ(play.Hero().Index(), CellIndex(2, 2));
    EXPECT_EQ(stage.Factory()->PrevBossDeadTurn(), 0);
    EXPECT_FALSE(stage.Factory()->HasType(eCardType::Monster));
    EXPECT_TRUE(play.AtRest());

    // The counters' subscribers were dropped and the stage's own added again.
    props.AddLevel(1);
    // The stage's data follows the level through its subscription, so level 2's record appears
    // here only if that was added again.
    EXPECT_EQ(stage.Data(), GVar::Data().Stages->Get(2).get());
}

}  // namespace

/*
 * Checks where cards end up when the hero steps onto loot, leaps along a line or swaps places. A
 * test lays out gold cards, blockers and the hero, records each card's cell with Snapshot, acts,
 * and passes the record to ExpectMoves with the expected pairs of old and new cell. Cards are
 * tracked by pointer, so the snapshot has to come after the last card is placed. Cells are {row,
 * col}, counted from the bottom left corner.
 */
#include "support/PlayFixture.h"

#include "board/EdgeFlag.h"
#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "data/DataBlocker.h"
#include "skills/SkillResult.h"
#include "stage/CardMove.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {


// Orders by row and then by column, so that {0,3} comes before {1,0} and two cells share a map key
// only if both numbers match.
struct CellLess {
    bool operator()(CellIndex a, CellIndex b) const { return a.row != b.row ? a.row < b.row : a.col < b.col; }
};

// A board of plain gold cards around the hero, so that no monster strikes
// and every card but the placed blockers can be passed.
class StageMoveTest : public ::testing::Test {
protected:
    // The order matters: Place refuses the hero's cell, and MoveHero sends the card it meets to
    // the hero's old cell, so blockers placed before the move could end up elsewhere.
    void SetUpBoard(CellIndex hero, const std::vector<CellIndex>& blockers) {
        play.FillBoard(play.Record(eCardType::Gold));
        play.MoveHero(hero);
        auto blocker = play.RecordAs<DataBlocker>(eCardType::Blocker);
        blocker->turn = 5;
        for (const CellIndex cell : blockers) {
            play.Place(cell, blocker);
        }
        stage.Props().Turn = 3;  // every card was dealt before this turn
    }

    // Where each card of the board stands now.
    std::map<ICard*, CellIndex> Snapshot() const {
        std::map<ICard*, CellIndex> cells;
        play.Cards().ForEach([&cells](ICard& card) { cells[&card] = card.Index(); });
        return cells;
    }

    // Runs to rest and checks that exactly the cards in `moves` moved, as given.
    void ExpectMoves(const std::map<ICard*, CellIndex>& before, const std::map<CellIndex, CellIndex, CellLess>& moves) {
        // A failed ASSERT leaves only this helper; the calling test continues with its own checks.
        ASSERT_TRUE(play.RunUntilRest());
        for (const auto& [card, from] : before) {
            // The hero's target is checked by the tests themselves.
            if (card == &play.Hero()) {
                continue;
            }
            const auto it = moves.find(from);
            // A card without an entry must still be where it was, so an empty `moves` means that
            // nothing moved. The card is read through its pointer, so a card destroyed by the
            // action must be erased from `before` first.
            const CellIndex expected = it != moves.end() ? it->second : from;
            EXPECT_EQ(card->Index(), expected) << "card from " << from;
        }
        // By the time of rest the refill must have filled the cell that the last follower left.
        EXPECT_TRUE(play.Cards().GetEmptyCards().empty());
    }

    PlayFixture play;
    Stage& stage = play.GetStage();
};

struct LootStep {
    std::string name;
    CellIndex hero;
    CellIndex loot;
    std::vector<CellIndex> blockers;
    std::map<CellIndex, CellIndex, CellLess> moves;  // besides the hero
};

void PrintTo(const LootStep& step, std::ostream* out) { *out << step.name; }

class LootStepTest : public StageMoveTest, public ::testing::WithParamInterface<LootStep> {};

TEST_P(LootStepTest, TheCardsBehindOrBesideTheHeroCloseUp) {
    const LootStep& step = GetParam();
    SetUpBoard(step.hero, step.blockers);
    ICard& loot = play.Place(step.loot, eCardType::Trash);
    auto before = Snapshot();
    before.erase(&loot);  // destroyed by the step
    const int moves = stage.Props().Move;

    play.Tap(step.loot);
    // The index changes within the tap, while the slide on screen has only begun.
    EXPECT_EQ(play.Hero().Index(), step.loot);
    EXPECT_TRUE(stage.Move()->Moving());
    ExpectMoves(before, step.moves);
    EXPECT_EQ(stage.Props().Move, moves + 1);
    EXPECT_EQ(stage.Props().Turn, 4);
}

// Each row gives the name, the hero's cell, the loot's cell, the blockers and the expected moves.
// Inside the board the line behind the hero follows: from {2,2} to {2,1}, the card at {2,3} takes
// {2,2}. With no cell behind it, the gap is filled along the edge: when the hero leaves {2,3} to
// the left, {3,3} moves down into it. A blocker stays put and holds back the cards beyond it.
INSTANTIATE_TEST_SUITE_P(
    Plans, LootStepTest,
    ::testing::Values(
        LootStep{"InsideTheBoardTheCardBehindFollows", {2, 2}, {2, 1}, {}, {{{2, 3}, {2, 2}}}},
        LootStep{"AlongAnEdgeTheLineBehindFollows", {0, 1}, {0, 2}, {}, {{{0, 0}, {0, 1}}}},
        LootStep{"RightEdgeMiddleGoingLeftTakesFromAbove", {2, 3}, {2, 2}, {}, {{{3, 3}, {2, 3}}}},
        LootStep{"TopRightGoingLeftTakesFromBelow", {3, 3}, {3, 2}, {},
                 {{{2, 3}, {3, 3}}, {{1, 3}, {2, 3}}, {{0, 3}, {1, 3}}}},
        LootStep{"BottomRightGoingLeftTakesFromAbove", {0, 3}, {0, 2}, {},
                 {{{1, 3}, {0, 3}}, {{2, 3}, {1, 3}}, {{3, 3}, {2, 3}}}},
        LootStep{"BottomLeftGoingRightTakesFromAbove", {0, 0}, {0, 1}, {},
                 {{{1, 0}, {0, 0}}, {{2, 0}, {1, 0}}, {{3, 0}, {2, 0}}}},
        LootStep{"LeftEdgeMiddleGoingRightTakesFromBelow", {2, 0}, {2, 1}, {}, {{{1, 0}, {2, 0}}, {{0, 0}, {1, 0}}}},
        LootStep{"BottomEdgeGoingUpTakesFromTheRight", {0, 1}, {1, 1}, {}, {{{0, 2}, {0, 1}}, {{0, 3}, {0, 2}}}},
        LootStep{"BottomRightGoingUpTakesFromTheLeft", {0, 3}, {1, 3}, {},
                 {{{0, 2}, {0, 3}}, {{0, 1}, {0, 2}}, {{0, 0}, {0, 1}}}},
        LootStep{"TopLeftGoingDownTakesFromTheRight", {3, 0}, {2, 0}, {},
                 {{{3, 1}, {3, 0}}, {{3, 2}, {3, 1}}, {{3, 3}, {3, 2}}}},
        LootStep{"TopEdgeMiddleGoingDownTakesFromTheLeft", {3, 1}, {2, 1}, {}, {{{3, 0}, {3, 1}}}},
        LootStep{"ABlockerRightBehindStopsTheFollowers", {1, 1}, {1, 2}, {{1, 0}}, {}},
        LootStep{"ABlockerBesideTheEdgeStopsTheSideCards", {2, 3}, {2, 2}, {{3, 3}}, {}},
        LootStep{"ABlockerFurtherBackEndsTheLineBeforeIt", {2, 2}, {2, 3}, {{2, 0}}, {{{2, 1}, {2, 2}}}}),
    [](const ::testing::TestParamInfo<LootStep>& info) { return info.param.name; });

TEST_F(StageMoveTest, TheHerosOldCellBehindABlockerGetsANewCard) {
    SetUpBoard({1, 1}, {{1, 0}});
    play.Place({1, 2}, eCardType::Trash);
    play.Tap({1, 2});
    ASSERT_TRUE(play.RunUntilRest());
    ICard* fresh = play.At({1, 1});
    ASSERT_NE(fresh, nullptr);
    // The step raises the turn from 3 to 4, so spawn turn 4 marks a card made by this refill and
    // not one that moved in.
    EXPECT_EQ(fresh->SpawnTurn(), 4);
}

TEST_F(StageMoveTest, EdgeFlagsNameTheEdgesACellTouches) {
    EXPECT_EQ(stage.GetEdgeFlag({0, 0}), EdgeFlag::Down | EdgeFlag::Left);
    EXPECT_EQ(stage.GetEdgeFlag({3, 3}), EdgeFlag::Up | EdgeFlag::Right);
    EXPECT_EQ(stage.GetEdgeFlag({0, 2}), EdgeFlag::Down);
    EXPECT_EQ(stage.GetEdgeFlag({2, 3}), EdgeFlag::Right);
    EXPECT_EQ(stage.GetEdgeFlag({1, 2}), EdgeFlag::None);
}

TEST_F(StageMoveTest, AStraightSlideStopsBeforeTheFirstCardTheHeroCannotTouch) {
    SetUpBoard({0, 1}, {{2, 1}, {1, 3}});
    // {1,1} can be passed and {2,1} holds a blocker, so the slide towards {3,1} ends at {1,1}.
    EXPECT_EQ(stage.ClampIndex({0, 1}, {3, 1}), CellIndex(1, 1));
    // Starting on the blocker itself, the result is one cell back from the start, outside the
    // stretch asked for.
    EXPECT_EQ(stage.ClampIndex({2, 1}, {3, 1}), CellIndex(1, 1));  // the start cell counts too
    EXPECT_EQ(stage.ClampIndex({1, 0}, {1, 3}), CellIndex(1, 2));
    EXPECT_EQ(stage.ClampIndex({1, 0}, {1, 2}), CellIndex(1, 2));
    EXPECT_EQ(stage.ClampIndex({3, 3}, {3, -4}), CellIndex(3, -4));  // beyond the board nothing blocks
    EXPECT_EQ(stage.ClampIndex({1, 1}, {1, 1}), CellIndex(1, 1));
}

TEST_F(StageMoveTest, ALeapStopsBeforeABlockerAndThePassedCardSwapsIntoTheStart) {
    SetUpBoard({0, 1}, {{2, 1}});
    ICard* passed = play.At({1, 1});
    SkillResult leap = SkillResult::Stop();
    // Asks for three cells up, but the blocker at {2,1} cuts the leap to one. The result goes
    // straight to the stage, so no tap or skill takes part.
    leap.index = {3, 1};
    const auto before = Snapshot();
    stage.OnPostNormalContact(leap);
    EXPECT_EQ(play.Hero().Index(), CellIndex(1, 1));
    EXPECT_EQ(passed->Index(), CellIndex(0, 1));
    ExpectMoves(before, {{{1, 1}, {0, 1}}});
    // Counts the cell actually crossed, not the three asked for.
    EXPECT_EQ(stage.Props().Move, 1);
}

TEST_F(StageMoveTest, ALeapToTheEdgeSlidesEveryPassedCardOneCellBack) {
    SetUpBoard({1, 0}, {});
    SkillResult leap = SkillResult::Stop();
    leap.index = {1, 3};
    const auto before = Snapshot();
    stage.OnPostNormalContact(leap);
    EXPECT_EQ(play.Hero().Index(), CellIndex(1, 3));
    // The card on the landing cell counts as passed too: it moves from {1,3} to {1,2}, and the
    // hero's start cell is filled by the first card passed.
    ExpectMoves(before, {{{1, 1}, {1, 0}}, {{1, 2}, {1, 1}}, {{1, 3}, {1, 2}}});
    EXPECT_EQ(stage.Props().Move, 3);
}

TEST_F(StageMoveTest, ALeapBlockedAtOnceLeavesEverythingInPlaceButStillEndsTheAction) {
    SetUpBoard({1, 0}, {{1, 1}});
    SkillResult leap = SkillResult::Stop();
    leap.index = {1, 3};
    const auto before = Snapshot();
    stage.OnPostNormalContact(leap);
    // The slide starts even though no card changes its cell, so the action runs through its usual
    // end.
    EXPECT_TRUE(stage.Move()->Moving());
    ExpectMoves(before, {});
    EXPECT_EQ(play.Hero().Index(), CellIndex(1, 0));
}

TEST_F(StageMoveTest, ASwapExchangesTheHeroAndItsTargetWhateverLiesBetween) {
    // The blockers close both ways out of the corner, so the hero can reach {3,3} only by a direct
    // exchange.
    SetUpBoard({0, 0}, {{0, 1}, {1, 0}});
    ICard* target = play.At({3, 3});
    SkillResult change = SkillResult::Stop();
    change.index = target->Index();
    change.targets = {target};
    change.change = true;
    const auto before = Snapshot();
    stage.OnPostNormalContact(change);
    ExpectMoves(before, {{{3, 3}, {0, 0}}});
    EXPECT_EQ(play.Hero().Index(), CellIndex(3, 3));
    // The distance is rows plus columns: 3 + 3 from {0,0} to {3,3}.
    EXPECT_EQ(stage.Props().Move, 6);
}

}  // namespace

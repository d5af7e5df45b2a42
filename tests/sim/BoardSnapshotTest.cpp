#include "sim/BoardSnapshot.h"
#include "sim/SimFixture.h"

#include "cards/CardMonster.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <gtest/gtest.h>

namespace {

// Every cell of the board and the ring around it finds the card the board's own look-up finds.
void ExpectSameCards(BoardSnapshot& snapshot, const StageCards& cards) {
    snapshot.Take(cards);
    for (int row = -1; row <= cards.Count.row; ++row) {
        for (int col = -1; col <= cards.Count.col; ++col) {
            EXPECT_EQ(snapshot.Card({row, col}), cards.GetCard({row, col})) << "cell " << row << ", " << col;
        }
    }
}

}  // namespace

TEST(BoardSnapshotTest, FindsTheCardsTheBoardFindsEvenWithACardOffTheBoardOrTwoOnACell) {
    SimFixture sim(1, 1);
    StageCards& cards = *sim.Session().GetStage().Cards();
    BoardSnapshot snapshot;
    ExpectSameCards(snapshot, cards);

    // Break the board's invariant the two ways it can break: a card off the board, and a cell held twice.
    ICard* leaving = cards.GetCard({0, 0});
    ICard* doubling = cards.GetCard({0, 1});
    ASSERT_TRUE(leaving && doubling);
    leaving->SetIndex({-1, 0});
    doubling->SetIndex({0, 2});
    ExpectSameCards(snapshot, cards);
    EXPECT_EQ(snapshot.Card({-1, 0}), leaving);
    EXPECT_EQ(snapshot.Card({0, 0}), nullptr);
}

TEST(BoardSnapshotTest, AMonsterStrikesFromItsCellOnlyAliveAtRestAndWithAnAutoAttackLeft) {
    // Monster 3 strikes once for 2, monster 5 always for 1, monster 1 never.
    SimFixture sim(5, 1,
                   {{{2, 3}, eCardType::Monster, 3},
                    {{1, 2}, eCardType::Monster, 5},
                    {{2, 1}, eCardType::Monster, 1},
                    {{3, 2}, eCardType::Gold, 0}},
                   RulesContent());
    const StageCards& cards = *sim.Session().GetStage().Cards();
    BoardSnapshot snapshot;
    snapshot.Take(cards);
    EXPECT_EQ(snapshot.Strike({2, 3}), 2);
    EXPECT_EQ(snapshot.Strike({1, 2}), 1);
    EXPECT_EQ(snapshot.Strike({2, 1}), std::nullopt);
    EXPECT_EQ(snapshot.Strike({3, 2}), std::nullopt);
    EXPECT_EQ(snapshot.Strike({2, 2}), std::nullopt);
    EXPECT_EQ(snapshot.Strike({-1, 2}), std::nullopt);

    // A strike once spent is gone at the next choice; the snapshot of this one keeps what it read.
    auto* once = dynamic_cast<CardMonster*>(cards.GetCard({2, 3}));
    ASSERT_TRUE(once);
    once->SetAutoAttack(true);
    EXPECT_EQ(snapshot.Strike({2, 3}), 2);
    snapshot.Take(cards);
    EXPECT_EQ(snapshot.Strike({2, 3}), std::nullopt);
    EXPECT_EQ(snapshot.Strike({1, 2}), 1);
}

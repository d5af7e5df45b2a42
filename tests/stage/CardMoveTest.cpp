/*
 * Checks the mover that slides cards in batches and reports when a batch is done. A card's cell
 * changes as soon as the move is given, while its slide takes time, so the tests step the clock
 * and watch Moving and the callback count. A card has to be watched before it moves, or this mover
 * does not hear its slide end.
 */
#include "support/PlayFixture.h"

#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "stage/CardMove.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <gtest/gtest.h>

namespace {

class CardMoveTest : public ::testing::Test {
protected:
    // The card at `cell`, its slides heard by this mover (the board's cards
    // are made heard by the stage's own).
    ICard& Watched(CellIndex cell) {
        ICard& card = *play.At(cell);
        move.Watch(card);
        return card;
    }

    PlayFixture play;
    // Separate from the stage's own mover and declared after the fixture, because it needs the
    // stage to exist first.
    CardMove move{play.GetStage()};
    // Counts batch callbacks, so that a missing call and a repeated one both show.
    int finished = 0;
};

TEST_F(CardMoveTest, CellsChangeAtOnceAndTheBatchCallsBackOnceAfterItsLastSlide) {
    ICard& fast = Watched({0, 0});
    ICard& slow = Watched({0, 1});
    // A direction is an offset in rows and columns and may span several cells: (0, 1) plus (2, 0)
    // gives (2, 1).
    move.MoveCells({CardMove::CreateCardMove(fast, CellIndex::up, 0.1f), CardMove::CreateCardMove(slow, {2, 0}, 0.3f)},
                   [this] { ++finished; });
    EXPECT_EQ(fast.Index(), CellIndex(1, 0));
    EXPECT_EQ(slow.Index(), CellIndex(2, 1));
    EXPECT_TRUE(move.Moving());

    // The 0.1 second slide is over and the 0.3 second one is not, so the batch must still be
    // running.
    play.t.StepSeconds(0.15f);
    EXPECT_TRUE(move.Moving());
    EXPECT_EQ(finished, 0);
    // 0.35 seconds in all, past the longer slide.
    play.t.StepSeconds(0.2f);
    EXPECT_FALSE(move.Moving());
    EXPECT_EQ(finished, 1);
    play.t.StepSeconds(0.5f);
    EXPECT_EQ(finished, 1);
}

TEST_F(CardMoveTest, RegisteredReplacementsMoveWithTheirCards) {
    const DataCardRef loot = play.Record(eCardType::Gold);
    play.Cards().RegisterReplace({0, 0}, loot);
    // No time is stepped, so the replacement follows the card at the call itself: (0, 0) plus
    // right is (0, 1). An empty callback is allowed.
    move.MoveCells(CardMove::Zip({play.At({0, 0})}, CellIndex::right, 0.1f), {});
    EXPECT_EQ(play.Cards().Replaces(), (std::vector<StageCards::Replace>{{{0, 1}, loot}}));
}

TEST_F(CardMoveTest, ACardSentOnBeforeItsSlideEndedDoesNotKeepTheBatchRunning) {
    ICard& card = Watched({0, 0});
    move.MoveCells(CardMove::Zip({&card}, CellIndex::up, 0.2f), [this] { ++finished; });
    // Only a quarter of the slide has passed, so the next move cuts it short.
    play.t.StepSeconds(0.05f);
    move.MoveCells(CardMove::Zip({&card}, CellIndex::up, 0.2f), [this] { ++finished; });
    play.t.StepSeconds(0.5f);
    EXPECT_EQ(card.Index(), CellIndex(2, 0));
    EXPECT_FALSE(move.Moving());
    // Two moves were given with a callback each, yet the count ends at 1: the interrupted slide is
    // neither waited for nor reported separately.
    EXPECT_EQ(finished, 1);
}

TEST_F(CardMoveTest, ZipGivesEveryCardTheSameDirectionAndDuration) {
    const std::vector<CardMoveInfo> infos = CardMove::Zip({play.At({0, 0}), play.At({1, 0})}, CellIndex::left, 0.25f);
    ASSERT_EQ(infos.size(), 2u);
    // The second entry is checked to show that the order of the cards is kept.
    EXPECT_EQ(infos[1].card, play.At({1, 0}));
    EXPECT_EQ(infos[1].direction, CellIndex::left);
    EXPECT_EQ(infos[1].duration, 0.25f);
}

}  // namespace

/*
 * Checks the list of cards on the board and the queues beside it for removals and replacements. A
 * removal or replacement can be registered first and carried out later by a separate call, so many
 * tests look at the state both before and after that call. Look-ups by cell must follow cards as
 * they move, share cells or leave the board, and the boss list must match the cards listed. The
 * last test compares the look-up with a plain search over many random steps.
 */
#include "support/PlayFixture.h"

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "stage/CardFactory.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Turns cards into their cells for easy comparison. A null entry becomes the invalid cell, so gaps
// keep their position in the result.
std::vector<CellIndex> CellsOf(const std::vector<ICard*>& cards) {
    std::vector<CellIndex> cells;
    for (const ICard* card : cards) {
        cells.push_back(card ? card->Index() : CellIndex::invalid);
    }
    return cells;
}

class StageCardsTest : public ::testing::Test {
protected:
    PlayFixture play;
    StageCards& cards = play.Cards();
};

TEST_F(StageCardsTest, TheFirstBoardListsItsCardsRowByRowWithTheHeroInTheMiddle) {
    ASSERT_EQ(cards.Cards().size(), 16u);
    for (int i = 0; i < 16; ++i) {
        // Four columns to a row: entry 6 is row 6 / 4 = 1, column 6 % 4 = 2.
        EXPECT_EQ(cards.Cards()[i]->Index(), CellIndex(i / 4, i % 4)) << i;
    }
    EXPECT_EQ(cards.Hero, play.GetStage().Hero());
    // With an even count the middle is the upper of the two: 4 / 2 = 2.
    EXPECT_EQ(play.Hero().Index(), CellIndex(2, 2));
    // The last valid cell and not the size, so one less than the count in each direction.
    EXPECT_EQ(cards.MaxIndex, CellIndex(3, 3));
}

TEST_F(StageCardsTest, EmptyCellsComeRowByRowFromTheBottom) {
    // Removed in the opposite order of the expected result, to show that the order comes from the
    // cells and not from the removals.
    cards.RemoveCard(CellIndex(2, 3));
    cards.RemoveCard(CellIndex(0, 1));
    EXPECT_EQ(cards.GetEmptyCards(), (std::vector<CellIndex>{{0, 1}, {2, 3}}));
    EXPECT_EQ(cards.Cards().size(), 14u);
}

TEST_F(StageCardsTest, RectanglesAreListedInAscendingOrderWhateverTheDirection) {
    // Leaves a gap inside the row: the rectangle query skips it, so two cards come back for three
    // cells.
    cards.RemoveCard(CellIndex(1, 2));
    const std::vector<CellIndex> row{{1, 1}, {1, 3}};
    EXPECT_EQ(CellsOf(cards.GetCards({1, 1}, {1, 3}, CellIndex::right)), row);
    EXPECT_EQ(CellsOf(cards.GetCards({1, 3}, {1, 1}, CellIndex::left)), row);
    // A direction that does not run along the span gives nothing.
    EXPECT_TRUE(cards.GetCards({1, 1}, {1, 3}, CellIndex::up).empty());
    EXPECT_EQ(CellsOf(cards.GetCards({3, 0}, {0, 0}, CellIndex::down)),
              (std::vector<CellIndex>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    // With a single cell there is no span to contradict the direction, so its card is returned; an
    // empty cell still gives an empty list.
    EXPECT_EQ(CellsOf(cards.GetCards({2, 2}, {2, 2}, CellIndex::left)), (std::vector<CellIndex>{{2, 2}}));
    EXPECT_TRUE(cards.GetCards({1, 2}, {1, 2}, CellIndex::up).empty());
}

TEST_F(StageCardsTest, RowsAndColumnsKeepAnEntryForEveryCell) {
    cards.RemoveCard(CellIndex(0, 2));
    // Unlike the rectangle query, the gap stays in the result as a null, so a position in the list
    // still tells the column.
    EXPECT_EQ(CellsOf(cards.GetCardsInRow(0, 0, 3)),
              (std::vector<CellIndex>{{0, 0}, {0, 1}, CellIndex::invalid, {0, 3}}));
    // The column comes first, then the first and last row, both included.
    EXPECT_EQ(CellsOf(cards.GetCardsInCol(2, 0, 1)), (std::vector<CellIndex>{CellIndex::invalid, {1, 2}}));
    // A start beyond the end is an empty range, not a reversed one.
    EXPECT_TRUE(cards.GetCardsInRow(0, 2, 1).empty());
}

TEST_F(StageCardsTest, RemovingTheHeroNowClearsIt) {
    // The flag asks for removal at once. The Hero pointer has to be cleared along with the card,
    // or it would point to a destroyed object.
    cards.RemoveCard(play.Hero(), true);
    EXPECT_EQ(cards.Hero, nullptr);
    EXPECT_EQ(cards.GetCard({2, 2}), nullptr);
}

TEST_F(StageCardsTest, ACardRemovedLaterIsHiddenAtOnceAndDestroyedWithTheRegisteredRemovals) {
    // Fetched first because the cell no longer finds it afterwards. The pointer may be used until
    // the registered removals are carried out.
    ICard* card = cards.GetCard({0, 0});
    cards.RemoveCard(*card, false);
    EXPECT_FALSE(card->View().IsVisible());
    EXPECT_EQ(cards.GetCard({0, 0}), nullptr);
    EXPECT_EQ(cards.Removes(), std::vector<ICard*>{card});

    cards.RemoveRegisteredCards();
    EXPECT_TRUE(cards.Removes().empty());
    EXPECT_EQ(cards.Cards().size(), 15u);
    // The queue was emptied by the first call, so a second one changes nothing.
    cards.RemoveRegisteredCards();
    EXPECT_EQ(cards.Cards().size(), 15u);
}

TEST_F(StageCardsTest, ABossIsRecordedDeadWhenItsCardLeavesTheBoard) {
    play.Place({0, 0}, eCardType::Boss);
    play.GetStage().Props().Turn = 12;
    cards.RemoveCard(CellIndex(0, 0));
    EXPECT_EQ(cards.PrevBossDeadTurn(), 12);

    ICard& later = play.Place({0, 0}, eCardType::Boss);
    cards.RemoveCard(later, false);
    // The later removal is registered but not carried out, so the recorded turn is still 12. It
    // becomes 15, the turn at which the card is finally destroyed, and not the turn of its
    // registration.
    play.GetStage().Props().Turn = 15;
    EXPECT_EQ(cards.PrevBossDeadTurn(), 12);
    cards.RemoveRegisteredCards();
    EXPECT_EQ(cards.PrevBossDeadTurn(), 15);
}

// The stage looks for a fallen boss in this list: it must hold exactly the
// board's bosses, in board order, through arrivals and removals.
TEST_F(StageCardsTest, TheBossListIsTheBoardsBossesInBoardOrder) {
    // Builds the expected list afresh from the board's cards at each call, as the reference for
    // the one that is kept up to date.
    const auto bossesOfTheBoard = [&] {
        std::vector<ICard*> bosses;
        for (ICard* card : cards.Cards()) {
            if (card->Type() == eCardType::Boss) {
                bosses.push_back(card);
            }
        }
        return bosses;
    };
    EXPECT_TRUE(cards.Bosses().empty());
    ICard& first = play.Place({3, 3}, eCardType::Boss);
    play.Place({0, 1}, eCardType::Monster);
    ICard& second = play.Place({0, 0}, eCardType::Boss);
    // Board order is the order of the card list and not of the cells: the boss at (3, 3) was
    // placed first, so it precedes the one at (0, 0).
    EXPECT_EQ(cards.Bosses(), (std::vector<ICard*>{&first, &second}));
    EXPECT_EQ(cards.Bosses(), bossesOfTheBoard());

    cards.RemoveCard(first, false);  // leaves the list now, its tree later
    EXPECT_EQ(cards.Bosses(), std::vector<ICard*>{&second});
    cards.RemoveRegisteredCards();
    // Replacing a boss by another card must take it off the list just as a removal does.
    play.Place({0, 0}, eCardType::Gold);  // takes the boss's cell
    EXPECT_EQ(cards.Bosses(), bossesOfTheBoard());
    EXPECT_TRUE(cards.Bosses().empty());
}

TEST_F(StageCardsTest, ReplacementsAreMadeHiddenInRegistrationOrderAndAppendedToTheBoard) {
    const DataCardRef gold = play.Record(eCardType::Gold);
    const DataCardRef shield = play.Record(eCardType::Shield);
    cards.RegisterReplace({3, 3}, play.Record(eCardType::Weapon));
    cards.RegisterReplace({0, 1}, gold);
    cards.RegisterReplace({3, 3}, shield);  // overwrites, keeps its place
    cards.ReplaceRegisteredCards();

    EXPECT_TRUE(cards.Replaces().empty());
    ASSERT_EQ(cards.Cards().size(), 16u);
    // The two replaced cards left the list of 16 and the new ones were added at the end, so they
    // are entries 14 and 15.
    ICard* first = cards.Cards()[14];
    ICard* second = cards.Cards()[15];
    EXPECT_EQ(first->Index(), CellIndex(3, 3));
    // The weapon registered first for this cell was overwritten by the shield, yet the cell is
    // still handled before (0, 1).
    EXPECT_EQ(first->Data(), shield);
    EXPECT_EQ(second->Index(), CellIndex(0, 1));
    EXPECT_EQ(second->Data(), gold);
    EXPECT_FALSE(first->View().IsVisible());
}

TEST_F(StageCardsTest, TheHiddenCardsHandedOutAreTheListedOnesMadeHiddenSinceTheLastCall) {
    EXPECT_TRUE(cards.TakeHidden().empty());  // the first board is made shown
    // Made shown, so it must not turn up among the hidden cards.
    ASSERT_NE(cards.CreateCard(eCardType::Gold, {0, 0}, true), nullptr);
    cards.RegisterReplace({3, 3}, play.Record(eCardType::Weapon));
    cards.RegisterReplace({0, 1}, play.Record(eCardType::Shield));
    cards.RegisterReplace({1, 0}, play.Record(eCardType::Heart));
    cards.ReplaceRegisteredCards();
    const std::vector<ICard*>& listed = cards.Cards();
    // Counted from the back, since replacements are appended in the order of their registration.
    ICard* weapon = listed[listed.size() - 3];
    ICard* shield = listed[listed.size() - 2];
    ICard* heart = listed.back();
    // One leaves the list at once, one is hidden too as it leaves later.
    cards.RemoveCard(*shield, true);
    cards.RemoveCard(*heart, false);

    // The shield and the heart have left the list, so handing them out would give the caller cards
    // that are gone or about to go.
    EXPECT_EQ(cards.TakeHidden(), (std::vector<ICard*>{weapon}));
    // Taking the cards empties the record, so each is handed out once.
    EXPECT_TRUE(cards.TakeHidden().empty());
}

TEST_F(StageCardsTest, RegisteredReplacementsTravelWithMovingCards) {
    const DataCardRef a = play.Record(eCardType::Gold);
    const DataCardRef b = play.Record(eCardType::Shield);
    const DataCardRef c = play.Record(eCardType::Weapon);
    const DataCardRef d = play.Record(eCardType::Heart);
    // Places in the queue are 0 for a, 1 for b, 2 for c and 3 for d; the order matters for the
    // result below.
    cards.RegisterReplace({0, 0}, a);
    cards.RegisterReplace({0, 1}, b);
    cards.RegisterReplace({3, 3}, c);
    cards.RegisterReplace({1, 2}, d);

    // (0, 0) and (0, 1) exchange places; (1, 2) moves left; (3, 3) stays.
    cards.ChangeRegisterdCardIndex({{{0, 0}, {0, 1}}, {{0, 1}, {0, 0}}, {{1, 2}, {1, 1}}, {{2, 0}, {2, 1}}});

    // The moved entries take the freed places, the most recently freed first.
    const std::vector<StageCards::Replace> expected{{{1, 1}, d}, {{0, 0}, b}, {{3, 3}, c}, {{0, 1}, a}};
    // The moves free places 0, 1 and 3 in turn. Refilled from the last one freed, a goes to 3, b
    // to 1 and d to 0, while c keeps 2. The move from (2, 0) has no registered entry and changes
    // nothing.
    EXPECT_EQ(cards.Replaces(), expected);
}

TEST_F(StageCardsTest, CardsAreFoundAtTheCellsTheyMovedTo) {
    ICard* corner = cards.GetCard({0, 0});
    ICard* beside = cards.GetCard({0, 1});
    ASSERT_NE(corner, nullptr);
    ASSERT_NE(beside, nullptr);
    // An exchange of places, one card at a time, as a swap makes it.
    corner->SetIndex({0, 1});
    // Until this call both cards stand at (0, 1). The look-up must come through that moment
    // without losing either of them.
    beside->SetIndex({0, 0});
    EXPECT_EQ(cards.GetCard({0, 1}), corner);
    EXPECT_EQ(cards.GetCard({0, 0}), beside);

    // A card sent off the board is found neither at its old cell nor on the board.
    corner->SetIndex({0, 4});
    EXPECT_EQ(cards.GetCard({0, 1}), nullptr);
    // Column 4 is outside the board, yet asking for exactly that cell still finds the card.
    EXPECT_EQ(cards.GetCard({0, 4}), corner);

    // A removed card is gone from its cell; a new card there is found.
    cards.RemoveCard(*beside, true);
    EXPECT_EQ(cards.GetCard({0, 0}), nullptr);
    ICard* made = cards.CreateCard(eCardType::Gold, {0, 0}, true);
    EXPECT_EQ(cards.GetCard({0, 0}), made);
    // The new card fills (0, 0), and the corner card stands off the board, so its old cell is the
    // single empty one.
    EXPECT_EQ(cards.GetEmptyCards(), (std::vector<CellIndex>{{0, 1}}));
}

TEST_F(StageCardsTest, TheCellLookUpFollowingMovesAnswersAsAFreshSearchOfTheList) {
    // The first listed card at a cell is the one found, however the cards
    // got there: slid onto another card, pushed off the board, made on an
    // occupied cell, or taken off now or later. The empty cells are the board
    // cells where the search finds none.
    const auto expectAsSearch = [this](int step) {
        std::vector<CellIndex> empty;
        // Goes one cell beyond the board on each side, because cards pushed off are still found by
        // their cell. For a 4 by 4 board that is rows and columns -1 to 4.
        for (int row = -1; row <= cards.Count.row; ++row) {
            for (int col = -1; col <= cards.Count.col; ++col) {
                const CellIndex cell(row, col);
                ICard* first = nullptr;
                for (ICard* card : cards.Cards()) {
                    if (card->Index() == cell) {
                        first = card;
                        break;
                    }
                }
                // A failed ASSERT leaves this lambda and not the test, so later steps still run;
                // the step number in the message shows where the difference began.
                ASSERT_EQ(cards.GetCard(cell), first) << "step " << step << " cell " << row << "," << col;
                const bool onBoard = row >= 0 && row < cards.Count.row && col >= 0 && col < cards.Count.col;
                if (onBoard && !first) {
                    // Collected row by row, the order in which GetEmptyCards must answer.
                    empty.push_back(cell);
                }
            }
        }
        ASSERT_EQ(cards.GetEmptyCards(), empty) << "step " << step;
    };
    // A fixed seed, so a failing step can be reached again by running the test once more.
    std::mt19937 random(7);
    // Gives 0 to below - 1, so the argument must be at least 1.
    const auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    // On 4 rows pick(6) - 1 gives -1 to 4, so the border just outside the board is included.
    const auto anyCell = [&] { return CellIndex(pick(cards.Count.row + 2) - 1, pick(cards.Count.col + 2) - 1); };
    for (int step = 0; step < 400; ++step) {
        const std::vector<ICard*>& listed = cards.Cards();
        // Drawn anew from the list at each step, so no pointer to a card destroyed earlier is
        // used. With one card or none left there is no card to act on.
        ICard* card = listed.size() > 1 ? listed[static_cast<std::size_t>(pick(static_cast<int>(listed.size())))] : nullptr;
        const int action = pick(10);
        // The hero is spared here; if it is drawn with action 0, the step falls through to a move
        // instead. Half of the removals are immediate and half registered for later.
        if (card && card != cards.Hero && action == 0) {
            cards.RemoveCard(*card, pick(2) == 0);
        } else if (action == 1 && listed.size() < 24) {
            // The new card may land on an occupied cell. The limit of 24 keeps the list from
            // growing without end; once it is reached, action 1 moves a card instead.
            cards.CreateCard(eCardType::Gold, {pick(cards.Count.row), pick(cards.Count.col)}, true);
        } else if (action == 2 && !cards.Removes().empty()) {
            // Destroys the cards whose removal was registered in earlier steps, at a moment
            // unrelated to when they left their cells.
            cards.RemoveRegisteredCards();
        } else if (card && action < 6) {
            // Onto the cell of another card: two cards on one cell, as in a slide.
            card->SetIndex(listed[static_cast<std::size_t>(pick(static_cast<int>(listed.size())))]->Index());
        } else if (card) {
            // Actions 6 to 9 send the card to any cell, the border outside the board included.
            card->SetIndex(anyCell());
        }
        // Compared after each step, so an error is seen at the change that caused it and not
        // covered up by later moves.
        expectAsSearch(step);
    }
}

}  // namespace

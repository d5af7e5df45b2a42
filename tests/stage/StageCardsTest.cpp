#include "support/PlayFixture.h"

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <gtest/gtest.h>

namespace {

TEST(StageCardsTest, TheFirstBoardFillsEveryCellWithTheHeroInTheMiddle) {
    PlayFixture play;
    StageCards& cards = play.Cards();
    ASSERT_EQ(cards.Cards().size(), 16u);
    EXPECT_EQ(play.Hero().Index(), CellIndex(2, 2));
    EXPECT_TRUE(cards.GetEmptyCards().empty());
}

}  // namespace

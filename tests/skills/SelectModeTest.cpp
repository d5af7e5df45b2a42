/*
 * Checks the mode in which a chosen skill limits the cards the player may tap. The fixture starts
 * a dealt play screen with a hero whose skill at index 2 is under test. Most tests place known
 * cards, call Choose to set that skill and ask for the mode, then look at which card views are
 * enabled or tap a cell. A completed skill use or a Reset brings back normal mode.
 */
#include "cards/RulesFixture.h"

#include "cards/ICardView.h"
#include "data/DataBlocker.h"
#include "skills/ISkill.h"
#include "skills/SelectMode.h"

namespace {

// The hero of id 3 carries the throw skill, of id 4 the change skill, at index 2.
class SelectModeTest : public RulesFixture {
protected:
    explicit SelectModeTest(int heroId = 3) : RulesFixture({1, heroId}) {}

    SelectMode& Mode() const { return *GetStage().GetSelectMode(); }
    ISkill& ActiveSkill() const { return *Hero().Skills()[2]; }
    // Setting the skill on the hero and asking for the mode are separate steps. The second may be
    // refused, so a caller has to check the mode afterwards.
    void Choose() const {
        Hero().SetSkill(ActiveSkill().Index());
        Mode().SetSkillSelectMode(ActiveSkill());
    }
    std::vector<CellIndex> EnabledCells() const {
        std::vector<CellIndex> cells;
        p.Cards().ForEach([&](ICard& card) {
            if (card.View().IsEnable()) {
                cells.push_back(card.Index());
            }
        });
        return cells;
    }
};

class ChangeSelectModeTest : public SelectModeTest {
protected:
    ChangeSelectModeTest() : SelectModeTest(4) {}
};

TEST_F(SelectModeTest, OnlyTheCardsTheSkillCanActOnStayTappable) {
    ASSERT_EQ(ActiveSkill().Type(), eSkillType::Throw);
    EXPECT_TRUE(Mode().IsNormalMode());
    Place(kRight, MonsterRecord(5, 1, 0));
    Place(kLeft, eCardType::Weapon);
    Place(kUp, eCardType::Potion);
    Place(kDown, eCardType::Gold);
    Choose();
    EXPECT_TRUE(Mode().IsSkillSelectMode());
    EXPECT_EQ(EnabledCells(), std::vector<CellIndex>{kRight});
}

// While a target is chosen, a loot card the skill cannot act on is not
// picked up, however its view is shown: the card's own state decides.
TEST_F(SelectModeTest, ALootCardTheChosenSkillCannotActOnIsNotPickedUpWhateverItsViewShows) {
    ICard& loot = Place(kDown, MonsterRecord(1, 1, 0));
    loot.ChangeState(eCardState::Loot);
    Choose();
    ASSERT_FALSE(loot.IsSelectable());
    ASSERT_EQ(loot.State(), eCardState::Loot);
    loot.View().SetEnable(true);
    // The turn count is copied before the tap, so an equal count afterwards shows that the tap
    // cost no turn.
    const int turn = Props().Turn;
    p.Play(kDown);
    EXPECT_EQ(Props().Turn, turn);
    EXPECT_EQ(p.At(kDown), &loot);
    Mode().Reset();
    EXPECT_TRUE(loot.IsSelectable());
}

TEST_F(SelectModeTest, ResettingEnablesEveryCardAndGoesBackToTheBuiltInSkills) {
    Choose();
    ASSERT_EQ(Hero().CurrentSkill(), &ActiveSkill());
    Mode().Reset();
    EXPECT_TRUE(Mode().IsNormalMode());
    EXPECT_EQ(EnabledCells().size(), 16u);
    EXPECT_EQ(Hero().CurrentSkill(), Hero().Skills()[0]);
}

// Reset puts the first skill back only when it leaves the select mode. In normal mode skill 2
// stays chosen.
TEST_F(SelectModeTest, ResetInNormalModeLeavesTheChosenSkill) {
    Hero().SetSkill(2);
    Mode().Reset();
    EXPECT_EQ(Hero().CurrentSkill(), &ActiveSkill());
}

TEST_F(SelectModeTest, ASkillCoolingDownDoesNotEnterTheMode) {
    ICard& monster = Place(kRight, MonsterRecord(9, 1, 0));
    // Using the skill directly starts its cooldown, so the Choose below is refused and all 16
    // cards stay enabled.
    ASSERT_EQ(ActiveSkill().Attack(monster).type, eSkillContinue::Stop);
    Choose();
    EXPECT_TRUE(Mode().IsNormalMode());
    EXPECT_EQ(EnabledCells().size(), 16u);
}

TEST_F(SelectModeTest, AThrowTappedInTheModeGetsNoStrikeBack) {
    ICard& monster = Place(kRight, MonsterRecord(9, 4, 0));
    // The board must be at rest before the health is read, and before the tap.
    ASSERT_TRUE(p.RunUntilRest());
    const int hp = Total(Hero().HP());
    Choose();
    ASSERT_TRUE(p.Play(kRight));
    EXPECT_LT(Total(monster.HP()), 9);
    EXPECT_EQ(Total(Hero().HP()), hp);
    EXPECT_TRUE(Mode().IsNormalMode());
    EXPECT_EQ(Hero().CurrentSkill(), Hero().Skills()[0]);
}

TEST_F(ChangeSelectModeTest, ABlockerWithLifeTimeStaysGreyedAndAFarCardSwaps) {
    ASSERT_EQ(ActiveSkill().Type(), eSkillType::Change);
    auto blocker = Record<DataBlocker>(eCardType::Blocker);
    blocker->turn = 3;
    Place(kRight, blocker);
    ICard& far = Place({0, 0}, MonsterRecord(9, 1, 0));
    ASSERT_TRUE(p.RunUntilRest());
    Choose();
    p.Cards().ForEach([](ICard& card) {
        // The blocker's turn value of 3 gives it life time left, so it must be greyed. The hero's
        // own card is disabled too.
        const bool waitingBlocker = card.Type() == eCardType::Blocker && Total(card.LifeTime()) > 0;
        EXPECT_EQ(card.View().IsEnable(), card.Type() != eCardType::Hero && !waitingBlocker) << card.Index();
    });
    EXPECT_FALSE(p.At(kRight)->View().IsEnable());
    ASSERT_TRUE(p.Play({0, 0}));
    // The swap is checked from both sides: the hero stands at the far cell and the monster on the
    // hero's old one.
    EXPECT_EQ(Hero().Index(), CellIndex(0, 0));
    EXPECT_EQ(far.Index(), kHeroCell);
    EXPECT_TRUE(Mode().IsNormalMode());
}

}  // namespace

/*
 * Covers hero selection: browsing the list, the price and lock of a hero, buying one with gold,
 * the skill tooltip and the ways out of the screen. The gold is put into the preferences before
 * the scene opens, and the tests then act through the same buttons a player uses. What Go does
 * depends on the selected hero: it enters the game with an unlocked one and opens the dialog for a
 * locked one. Results are checked on the screen, in the player's asset and in the stored
 * preferences, so a purchase that is shown but not saved would fail.
 */
#include "ScenesFixture.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/PlayerAsset.h"
#include "data/DataHeroGroup.h"
#include "data/DataLoader.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "scenes/CharacterInfoPanel.h"
#include "scenes/CharacterListPanel.h"
#include "scenes/GameScenes.h"
#include "scenes/MainDialog.h"
#include "panels/SkillTooltip.h"

namespace {

class PrepareSceneTest : public ScenesFixture {
protected:
    // Opens hero selection with `gold` banked on the device.
    void OpenWithGold(std::int64_t gold) {
        // The amount is stored as text, and it has to be in place before the screen opens and
        // shows it.
        t.platform.Prefs().SetString("Asset_Gold", std::to_string(gold));
        Open(GameScenes::Prepare);
        // Points into the scene just opened. After another Open the list must be looked up again,
        // as the Escape test does.
        list = &FindComponent<CharacterListPanel>("CharacterList");
    }
    std::string GoText() { return Find("Go").GetComponentInChildren<Text>()->text; }
    MainDialog& Dialog() { return FindComponent<MainDialog>("MainDialog"); }
    // Moves the list to the Brute, the hero priced 300 gold (the second unlock flag).
    void SelectBrute() {
        Tap("Right");
        // Gives the list time to finish moving to the next entry before the selection is read.
        t.StepSeconds(0.3f);
        ASSERT_EQ(list->GetSelectedHero()->HeroType, eHeroType::Fatty);
        // Drops the sounds of getting here, so that a test hears only what it does afterwards.
        TakeClips();
    }

    // Null until OpenWithGold has run; a test that calls Open directly must not use it.
    CharacterListPanel* list = nullptr;
};

TEST_F(PrepareSceneTest, OpensOnTheFirstHeroWithoutAClickAndShowsTheGold) {
    OpenWithGold(1234);
    EXPECT_EQ(list->Selected, 0);
    EXPECT_EQ(list->Count(), static_cast<int>(GVar::Data().Heroes->data.size()));
    // The first selection is also written to the game state, so Go works without the player
    // touching the list.
    EXPECT_EQ(GVar::Game().HeroID, list->GetSelectedHero()->id);
    EXPECT_TRUE(TakeClips().empty()) << "the automatic first selection makes no sound";
    EXPECT_EQ(FindComponent<Text>("GoldAssetText").text, "1234");
    EXPECT_EQ(GoText(), "Start");

    const CharacterInfoPanel& knight = *list->GetInfoAt(0);
    EXPECT_FALSE(knight.IsLocked());
    EXPECT_FALSE(knight.Object().FindChild("Lock")->IsActiveSelf());
    EXPECT_FALSE(knight.Object().FindChild("name")->GetComponent<Text>()->text.empty());
    EXPECT_TRUE(knight.Object().FindChild("Skill1")->GetComponent<Button>()->interactable);
}

TEST_F(PrepareSceneTest, ALockedHeroShowsItsPriceAndGoOffersTheUnlock) {
    OpenWithGold(500);
    SelectBrute();
    EXPECT_EQ(GVar::Game().HeroID, 2);
    const SceneObject& entry = list->GetSelectedInfo()->Object();
    EXPECT_TRUE(entry.FindChild("Lock")->IsActiveSelf());
    EXPECT_EQ(entry.FindChild("GoldText")->GetComponent<Text>()->text, "300 Gold");
    EXPECT_EQ(GoText(), "Unlock");

    Tap("Go");
    EXPECT_EQ(ActiveScene(), GameScenes::Prepare) << "a locked hero does not enter the game";
    ASSERT_TRUE(Dialog().IsVisible());
    EXPECT_EQ(Dialog().QuestionText()->text, "Unlock this hero for 300 gold?\nYou have 500 gold.");
}

TEST_F(PrepareSceneTest, UnlockingWithExactlyThePriceTakesTheGoldAndKeepsTheUnlock) {
    // The boundary case: 300 gold for a price of 300 must be enough and leave exactly 0.
    OpenWithGold(300);
    SelectBrute();
    Tap("Go");
    ASSERT_TRUE(Dialog().YesButton()->interactable);
    // Discards the sound of Go, so the check below sees only the coin. Yes plays that in place of
    // the usual click.
    TakeClips();
    Tap("Yes");

    EXPECT_FALSE(Dialog().IsVisible());
    EXPECT_EQ(GVar::PlayerAsset().GetGold(), 0);
    EXPECT_TRUE(GVar::PlayerAsset().IsUnlockedCharacter(eHeroType::Fatty));
    EXPECT_EQ(TakeClips(), std::vector<std::string>{kCoin});
    // The unlock and the new balance must both reach the preferences with the purchase itself,
    // before any further frame is run.
    EXPECT_EQ(t.platform.Prefs().GetInt("unlock_character_2"), 1);
    EXPECT_EQ(t.platform.Prefs().GetString("Asset_Gold"), "0");
    // The button text, the gold display and the lock are read a few frames later, once the screen
    // has caught up with the purchase.
    t.Step(3);
    EXPECT_EQ(GoText(), "Start");
    EXPECT_EQ(FindComponent<Text>("GoldAssetText").text, "0");
    EXPECT_FALSE(list->GetSelectedInfo()->Object().FindChild("Lock")->IsActiveSelf());

    // The player presses Go again to play the new hero.
    Tap("Go");
    t.Step();
    EXPECT_EQ(ActiveScene(), GameScenes::Main);
    EXPECT_EQ(GVar::Game().HeroID, 2);
}

// With too little gold there is no Yes that would do nothing: the dialog
// says what is missing and has one answer, which closes it with a click.
// The next question has both answers again.
TEST_F(PrepareSceneTest, TooLittleGoldSaysWhatIsMissingWithOnlyOneAnswer) {
    // One gold short of the price, the closest amount that must still be refused.
    OpenWithGold(299);
    SelectBrute();
    Tap("Go");
    ASSERT_TRUE(Dialog().IsVisible());
    EXPECT_EQ(Dialog().QuestionText()->text, "This hero costs 300 gold.\nYou have 299 gold.");
    EXPECT_FALSE(Dialog().YesButton()->Object().IsActiveInHierarchy());
    // Yes is both hidden and disabled. The dialog is shared between questions, so both changes
    // have to be undone for the next one, which the end of this test checks.
    EXPECT_FALSE(Dialog().YesButton()->interactable);
    EXPECT_EQ(Dialog().NoButton()->Object().GetComponentInChildren<Text>()->text, "OK");
    EXPECT_FLOAT_EQ(Dialog().NoButton()->Object().WorldRect().Center().x,
                    Dialog().Object().WorldRect().Center().x) << "the one answer sits in the middle";
    TakeClips();
    Tap("No");
    EXPECT_FALSE(Dialog().IsVisible());
    EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick});
    EXPECT_EQ(GVar::PlayerAsset().GetGold(), 299);
    EXPECT_FALSE(GVar::PlayerAsset().IsUnlockedCharacter(eHeroType::Fatty));

    // Brings the balance from 299 to exactly 300, so the same button now leads to the real
    // question.
    GVar::PlayerAsset().AddGold(1);
    Tap("Go");
    ASSERT_TRUE(Dialog().IsVisible());
    EXPECT_TRUE(Dialog().YesButton()->Object().IsActiveInHierarchy());
    EXPECT_TRUE(Dialog().YesButton()->interactable);
    EXPECT_EQ(Dialog().NoButton()->Object().GetComponentInChildren<Text>()->text, "No");
    // With Yes back beside it, No has to leave the middle and return to the right half.
    EXPECT_GT(Dialog().NoButton()->Object().WorldRect().Center().x, Dialog().Object().WorldRect().Center().x);
}

TEST_F(PrepareSceneTest, EscapeClosesTheDialogFirstThenLeavesForTheMenu) {
    OpenWithGold(0);
    SelectBrute();
    Tap("Go");
    // Each Escape closes one layer: the first takes the dialog away and stays on the screen, the
    // second leaves for the menu.
    Escape();
    EXPECT_FALSE(Dialog().IsVisible());
    EXPECT_EQ(ActiveScene(), GameScenes::Prepare);
    Escape();
    EXPECT_EQ(ActiveScene(), GameScenes::Menu);

    // The Brute was selected when the screen was left, so index 0 shows that the list does not
    // keep its place between visits.
    Open(GameScenes::Prepare);
    EXPECT_EQ(FindComponent<CharacterListPanel>("CharacterList").Selected, 0) << "the first hero again";
    Tap("Exit");
    t.Step();
    EXPECT_EQ(ActiveScene(), GameScenes::Menu);
    EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick});
}

TEST_F(PrepareSceneTest, TheSkillButtonShowsTheActiveSkillAndEscapeClosesItBeforeLeaving) {
    OpenWithGold(0);
    auto& tooltip = FindComponent<SkillTooltip>("SkillTooltip");
    EXPECT_FALSE(tooltip.IsVisible());
    // Taken from the selected entry and not looked up by name in the scene, since entries share
    // the names of their children.
    Tap(*list->GetSelectedInfo()->Object().FindChild("Skill1"));
    ASSERT_TRUE(tooltip.IsVisible());
    ASSERT_NE(tooltip.Data(), nullptr);
    EXPECT_EQ(tooltip.Data()->type_name, list->GetSelectedInfo()->ActiveSkill()->type_name);
    EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick});

    Escape();
    EXPECT_FALSE(tooltip.IsVisible());
    EXPECT_EQ(ActiveScene(), GameScenes::Prepare);
    Escape();
    EXPECT_EQ(ActiveScene(), GameScenes::Menu);
}

TEST_F(PrepareSceneTest, GoWithAFreeHeroEntersThePlayScreen) {
    OpenWithGold(0);
    Tap("Go");
    t.Step();
    EXPECT_EQ(ActiveScene(), GameScenes::Main);
    EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick});
}

TEST_F(PrepareSceneTest, OnlyTheTwoFlaggedHeroesCanBeUnlocked) {
    Open(GameScenes::Menu);
    // IsLocked is given the hero data and the type separately, so made-up heroes can pair any
    // price with any type and no hero list is needed.
    DataHero priced;
    priced.gold = 300;
    DataHero free;
    free.gold = 0;
    // Makes Girl the one unlocked type in the table below.
    GVar::PlayerAsset().UnlockCharacter(eHeroType::Girl);
    // A price of 0 leaves a hero open whatever its type. At 300 gold each listed type is locked
    // except Girl, who was unlocked above.
    const struct {
        const DataHero* hero;
        eHeroType type;
        bool locked;
    } cases[] = {
        {&free, eHeroType::Normal, false}, {&free, eHeroType::Fatty, false},  {&priced, eHeroType::Fatty, true},
        {&priced, eHeroType::Girl, false}, {&priced, eHeroType::Loner, true}, {&priced, eHeroType::Normal, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharacterInfoPanel::IsLocked(*c.hero, c.type), c.locked) << ToString(c.type) << " " << c.hero->gold;
    }
}

}  // namespace

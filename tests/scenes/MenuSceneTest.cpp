/*
 * Drives the main menu through taps and Escape presses and checks labels, sounds, stored
 * preferences and the scene that follows. The "First" preference decides how the menu opens: a
 * test either sets it to 0 through OpenReturning or leaves it unset to get the language dialog.
 * Clips gather until TakeClips empties them, so each sound check covers what was played since the
 * one before.
 */
#include "ScenesFixture.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "engine/Dropdown.h"
#include "engine/Text.h"
#include "scenes/AppQuit.h"
#include "scenes/GameScenes.h"
#include "scenes/MainDialog.h"
#include "data/DataTextGroup.h"
#include "ui/UIUtil.h"

namespace {

class MenuSceneTest : public ScenesFixture {
protected:
    // A returning player: the language was chosen on an earlier launch.
    void OpenReturning() {
        // Must be written before the scene loads, because the menu decides while opening whether
        // to show the language dialog.
        t.platform.Prefs().SetInt("First", 0);
        Open(GameScenes::Menu);
    }
    std::string Label(const std::string& button) {
        return Find(button).GetComponentInChildren<Text>()->text;
    }
};

TEST_F(MenuSceneTest, ShowsTheLabelsAndTheWelcomeOfASignedOutPlayer) {
    OpenReturning();
    EXPECT_EQ(Label("Play"), "Play");
    EXPECT_EQ(Label("Score"), "Rankings");
    EXPECT_EQ(Label("Config"), "Settings");
    EXPECT_EQ(Label("History"), "History");
    EXPECT_NE(FindComponent<Text>("Welcome").text.find("???"), std::string::npos);
    EXPECT_FALSE(Find("LanguageDialog").IsActiveSelf());
    EXPECT_FALSE(Find("MainDialog").IsActiveSelf());
}

TEST_F(MenuSceneTest, FirstLaunchAsksForTheLanguageAndRelabelsTheMenuLive) {
    Open(GameScenes::Menu);
    ASSERT_TRUE(Find("LanguageDialog").IsActiveSelf());
    t.Step();
    auto& dropdown = FindComponent<Dropdown>("Language");
    EXPECT_TRUE(dropdown.IsExpanded());
    const std::string welcome = FindComponent<Text>("Welcome").text;

    // Picks the second option, Korean, without applying it. The labels must stay English until
    // Apply is tapped.
    dropdown.Choose(1);
    t.Step();  // the option list closes on the next frame
    EXPECT_EQ(Label("Play"), "Play") << "the menu is relabelled when the choice is applied";
    Tap("Apply");
    EXPECT_FALSE(Find("LanguageDialog").IsActiveSelf());
    EXPECT_EQ(Label("Play"), "게임 시작");
    EXPECT_EQ(Label("Score"), "랭킹");
    EXPECT_EQ(Label("Config"), "설정");
    EXPECT_EQ(FindComponent<Text>("Welcome").text, welcome) << "the welcome line keeps its language";
    EXPECT_EQ(t.platform.Prefs().GetInt("First"), 0);
    EXPECT_EQ(t.platform.Prefs().GetString("Language"), "KOR");

    // The next visit does not ask again, and is in Korean from the start.
    Open(GameScenes::Menu);
    EXPECT_FALSE(Find("LanguageDialog").IsActiveSelf());
    EXPECT_EQ(Label("Play"), "게임 시작");
}

TEST_F(MenuSceneTest, EachButtonLeadsToItsScreenWithAClick) {
    const struct {
        const char* button;
        const char* scene;
    } cases[] = {{"Play", GameScenes::Prepare},
                 {"Score", GameScenes::Score},
                 {"Config", GameScenes::Config},
                 {"History", GameScenes::History}};
    for (const auto& c : cases) {
        // Each case leaves the menu, so the next one has to open it again.
        OpenReturning();
        // Cleared so that the Single4x4 found after Play can only have been set by this tap and
        // not by anything earlier.
        GVar::Game().GameType = eGameType::None;
        Tap(c.button);
        t.Step();
        EXPECT_EQ(ActiveScene(), c.scene) << c.button;
        EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick}) << c.button;
        if (std::string(c.button) == "Play") {
            EXPECT_EQ(GVar::Game().GameType, eGameType::Single4x4);
        }
    }
}

TEST_F(MenuSceneTest, EscapeAsksTheExitQuestionAndASecondEscapeTakesItBack) {
    OpenReturning();
    Escape();
    ASSERT_TRUE(Find("MainDialog").IsActiveSelf());
    EXPECT_EQ(FindComponent<MainDialog>("MainDialog").QuestionText()->text, GVar::Texts().Find("exit_text"));
    Escape();
    EXPECT_FALSE(Find("MainDialog").IsActiveSelf());
    EXPECT_FALSE(AppQuit::IsRequested());
    // One click belongs to the Escape that opened the dialog and one to the Escape that closed it.
    EXPECT_EQ(TakeClips(), (std::vector<std::string>{kClick, kClick}));

    // Asks again after the question was taken back, to show that cancelling does not use it up.
    // Yes only raises the quit request, so the menu is still the active scene afterwards.
    Escape();
    Tap("Yes");
    EXPECT_TRUE(AppQuit::IsRequested());
    EXPECT_EQ(ActiveScene(), GameScenes::Menu);
}

}  // namespace

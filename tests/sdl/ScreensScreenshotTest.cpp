/*
 * Draws the app's screens in a window and saves a picture of each, checking that it has enough
 * colours not to be blank. One test covers every pairing of scene and language, another the
 * account dialog after a refusal, and the last a filled ranking. The window helper loads a scene
 * and lets it settle; the account and ranking tests then hand made-up results straight to the
 * dialog or the score handlers, run more frames so the change is drawn, and only then take the
 * picture.
 */
#include "SdlFixture.h"

#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/InputField.h"
#include "core/GVar.h"
#include "online/CloudJobLoadMyScore.h"
#include "online/CloudJobLoadTotalScore.h"
#include "online/DBScore.h"
#include "online/IAccountPrompt.h"
#include "online/PlayGame.h"
#include "scenes/AccountDialog.h"
#include "scenes/GameScenes.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

// Every screen of the app, drawn in a software-rendered window in one language.
struct ScreenWindow : SdlFixture {
    // The language is stored before Singleton::Init and LoadScene, so the scene's first texts can
    // already use it.
    ScreenWindow(const std::string& scene, const std::string& language) {
        platform->SetReachability(eNetworkReachability::NotReachable);
        platform->Prefs().SetString("Language", language);
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        GameScenes::Register(*world);
        Singleton::Init();
        world->LoadScene(scene);
        Frames(90);
    }
};


class ScreensScreenshotTest : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(ScreensScreenshotTest, EveryScreenIsDrawnWithItsTexts) {
    const auto [scene, language] = GetParam();
    ScreenWindow window(scene, language);
    // A scene that moved straight on to another one would otherwise be pictured under the wrong
    // name.
    ASSERT_EQ(window.world->ActiveScene(), scene);

    const auto file = SdlFixture::ScreenshotFile(std::string(scene) + "-" + language + ".png");
    ASSERT_TRUE(window.loop->SaveScreenshot(file));
    // ColourCount fills in both sizes, so they mean something only after that call.
    int width = 0;
    int height = 0;
    // Not blank: text edges and pictures give a drawn screen many colours.
    EXPECT_GT(ColourCount(file, width, height), 40u) << file;
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 1280);
    // The screen's labels were drawn as text.
    EXPECT_GE(window.loop->Renderer().Texts().Size(), 2u);
}

class AccountDialogScreenshotTest : public ::testing::TestWithParam<const char*> {};

// The splash screen's account dialog after a refused try, with the longest of its messages.
TEST_P(AccountDialogScreenshotTest, TheAccountDialogShowsARefusalInItsBox) {
    const std::string language = GetParam();
    ScreenWindow window("SplashScene", language);
    auto* dialog = UIUtil::FindDialog<AccountDialog>(*window.world);
    ASSERT_NE(dialog, nullptr);
    PendingRequest<eAccountOutcome>::Source refusal;
    // The refusal is settled before the dialog asks, so the request handed back is already
    // finished and no account service is needed.
    refusal.SetResult(eAccountOutcome::InvalidInput);
    // The source is captured by value, so the callback doesn't depend on the local variable. It
    // ignores the answer and refuses whatever was typed.
    dialog->AskForAccount([refusal](std::optional<AccountAnswer>) { return refusal.Request(); });
    auto* name = SceneObjectUtil::FindComponentInChildren<InputField>(dialog, "Name");
    auto* password = SceneObjectUtil::FindComponentInChildren<InputField>(dialog, "Password");
    name->SetText("dana");
    password->SetText("short");
    dialog->OnCreateAccount();
    window.Frames(10);
    // A refusal must leave the dialog open; had it closed, the picture would show the bare splash
    // screen and could still pass the colour check.
    ASSERT_TRUE(dialog->IsOpen());
    const auto file = SdlFixture::ScreenshotFile("SplashScene-account-" + language + ".png");
    ASSERT_TRUE(window.loop->SaveScreenshot(file));
    int width = 0;
    int height = 0;
    EXPECT_GT(ColourCount(file, width, height), 40u) << file;
}

// The ranking with a full table, long names included, and the player's own row below it.
TEST(RankingScreenshotTest, TheRankingShowsItsRowsAndThePlayersOwn) {
    ScreenWindow window("ScoreScene", "KOR");
    CloudJobLoadTotalScore total(std::nullopt, PlayGame::ScoreCount);
    // Scores is an optional, which must hold a list before rows can be added through it.
    total.Scores.emplace();
    for (int i = 1; i <= PlayGame::ScoreCount; ++i) {
        // Every third row gets a long Korean name and the others a long Latin one, so both scripts
        // are tried for width. Row 3, for example, scores 100000 - 3000 = 97000 with 3 % 3 + 1 = 1
        // as its last value. Scores fall by 1000 a row, so the table is already in descending
        // order.
        const std::string name = i % 3 == 0 ? "아주아주긴이름을가진모험가" + std::to_string(i)
                                            : "Player with a rather long name " + std::to_string(i);
        total.Scores->push_back(DBScore("p" + std::to_string(i), name, 100000 - i * 1000, i % 3 + 1));
    }
    // The handler is called directly in place of a finished job, which is why the score scene has
    // to be loaded first.
    GVar::GS().OnTotalScoreLoaded(total);
    CloudJobLoadMyScore mine(std::nullopt, "me");
    // The id "me" matches none of the table's "p1", "p2" and so on, so this row is the player's
    // own and no double of a listed one.
    mine.Score = DBScore("me", "Me", 500, 2);
    GVar::GS().OnMyScoreLoaded(mine);
    window.Frames(400);
    const auto file = SdlFixture::ScreenshotFile("ScoreScene-rows-KOR.png");
    ASSERT_TRUE(window.loop->SaveScreenshot(file));
    int width = 0;
    int height = 0;
    EXPECT_GT(ColourCount(file, width, height), 40u) << file;
}

INSTANTIATE_TEST_SUITE_P(Languages, AccountDialogScreenshotTest, ::testing::Values("ENG", "KOR"));

// Six scenes times two languages make twelve tests, each in a window of its own.
INSTANTIATE_TEST_SUITE_P(Screens, ScreensScreenshotTest,
                         ::testing::Combine(::testing::Values("SplashScene", "MenuScene", "PrepareScene",
                                                              "MainScene", "ScoreScene", "ConfigScene"),
                                            ::testing::Values("ENG", "KOR")),
                         [](const auto& info) {
                             // Gives names such as SplashScene_ENG. GoogleTest accepts only
                             // letters, digits and underscores here and needs each name to be
                             // unique, so a new scene's name must keep to that.
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

}  // namespace

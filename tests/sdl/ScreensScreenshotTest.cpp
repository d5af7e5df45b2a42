/*
 * Draws the app's screens, dialogs and ranking in a software-rendered window, saves each picture
 * as a PNG and reads the file back to count its colours where blankness is checked. Windows are
 * set up in one order: reachability and preferences first, then templates and scenes, then
 * Singleton::Init, then LoadScene, so start-up and scene find their settings in place. Simulated
 * frames then let the screen settle before texts and buttons are checked or a picture is taken.
 * Most cases run without a network; the guest ranking talks to a server started inside the test,
 * which has to outlive its window.
 */
#include "DrawnLayout.h"
#include "SdlFixture.h"

#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/InputField.h"
#include "core/GVar.h"
#include "data/DataTextGroup.h"
#include "online/CloudJobLoadMyScore.h"
#include "online/CloudJobLoadTotalScore.h"
#include "online/DBScore.h"
#include "online/IAccountPrompt.h"
#include "online/CloudAPI.h"
#include "online/CloudEndpoint.h"
#include "online/CloudQueue.h"
#include "online/PlayGame.h"
#include "scenes/AccountDialog.h"
#include "engine/Button.h"
#include "scenes/GameScenes.h"
#include "scenes/MainDialog.h"
#include "scenes/ScoreScene.h"
#include "server/TapcrawlServer.h"
#include "support/TestWorld.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <tuple>

namespace {

// Every screen of the app, drawn in a software-rendered window in one language.
struct ScreenWindow : SdlFixture {
    // The 90 frames are 1.5 seconds of simulated time at the fixture's 1/60 s step, so opening
    // animations and first layouts can run before a test looks at the screen.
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


// The parameter is a scene name and a language code, in that order.
class ScreensScreenshotTest : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(ScreensScreenshotTest, EveryScreenIsDrawnWithItsTexts) {
    const auto [scene, language] = GetParam();
    ScreenWindow window(scene, language);
    // A scene that had moved on to another during those frames would be stopped here, before its
    // picture is saved under the wrong name.
    ASSERT_EQ(window.world->ActiveScene(), scene);

    // MenuScene in KOR gives "MenuScene-KOR.png", so no combination overwrites another's picture.
    const auto file = SdlFixture::ScreenshotFile(std::string(scene) + "-" + language + ".png");
    ASSERT_TRUE(window.loop->SaveScreenshot(file));
    // ColourCount leaves both sizes untouched when the PNG cannot be read, so starting at 0 makes
    // the size checks fail too instead of reading garbage.
    int width = 0;
    int height = 0;
    // Not blank: text edges and pictures give a drawn screen many colours.
    EXPECT_GT(ColourCount(file, width, height), 40u) << file;
    // These are SdlFixture's default sizes. Sampled every 5 pixels, such a picture gives 144 x 256
    // = 36,864 points to the colour count.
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
    // The dialog already exists in the loaded splash scene; AskForAccount below gives it something
    // to ask.
    auto* dialog = UIUtil::FindDialog<AccountDialog>(*window.world);
    ASSERT_NE(dialog, nullptr);
    // The result is set before the dialog gets its callback, so whatever is typed meets the same
    // InvalidInput and no service is needed. The lambda holds its own copy of the source, which
    // stays valid for as long as the dialog keeps the callback.
    PendingRequest<eAccountOutcome>::Source refusal;
    refusal.SetResult(eAccountOutcome::InvalidInput);
    dialog->AskForAccount([refusal](std::optional<AccountAnswer>) { return refusal.Request(); });
    auto* name = SceneObjectUtil::FindComponentInChildren<InputField>(dialog, "Name");
    auto* password = SceneObjectUtil::FindComponentInChildren<InputField>(dialog, "Password");
    name->SetText("dana");
    password->SetText("short");
    dialog->OnCreateAccount();
    window.Frames(10);
    // A refusal must leave the dialog open; had it closed, the picture would show only the bare
    // splash screen.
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
    // This job is never queued: the test fills it in by hand and passes it to the handler for
    // loaded scores, as the window has no network.
    CloudJobLoadTotalScore total(std::nullopt, PlayGame::ScoreCount);
    // The list has to be created before rows can be pushed into it.
    total.Scores.emplace();
    // Every third name is Korean and the rest Latin, so both scripts are drawn in one table.
    // Scores fall by 1000 a row and are already in ranking order: row 1 has 99000, row 3 has
    // 97000.
    for (int i = 1; i <= PlayGame::ScoreCount; ++i) {
        const std::string name = i % 3 == 0 ? "아주아주긴이름을가진모험가" + std::to_string(i)
                                            : "Player with a rather long name " + std::to_string(i);
        total.Scores->push_back(DBScore("p" + std::to_string(i), name, 100000 - i * 1000, i % 3 + 1));
    }
    GVar::GS().OnTotalScoreLoaded(total);
    CloudJobLoadMyScore mine(std::nullopt, "me");
    mine.Score = DBScore("me", "Me", 500, 2);
    GVar::GS().OnMyScoreLoaded(mine);
    window.Frames(400);
    const auto file = SdlFixture::ScreenshotFile("ScoreScene-rows-KOR.png");
    ASSERT_TRUE(window.loop->SaveScreenshot(file));
    int width = 0;
    int height = 0;
    EXPECT_GT(ColourCount(file, width, height), 40u) << file;
}

// The parameter is the language code; the scene is ScoreScene in both runs.
class GuestRankingScreenshotTest : public ::testing::TestWithParam<const char*> {};

// A guest on a service without scores: the ranking says so and says why the
// guest's own row will not come, instead of loading for ever.
TEST_P(GuestRankingScreenshotTest, TheRankingTellsAGuestItIsEmptyAndWhy) {
    const std::string language = GetParam();
    TempDir dir;
    ServerConfig config;
    config.db = "sqlite:" + (dir.Path() / "server.db").string();
    config.secret = "a-test-secret-of-some-length";
    TapcrawlServer server(std::move(config));
    // The address needs the port that Start returns, so the server must be running first, and the
    // endpoint must be set before Singleton::Init below.
    CloudEndpoint::Configure("http://127.0.0.1:" + std::to_string(server.Start()), dir.Path());
    {
        // The inner block destroys the window, and its world with it, before the server stops and
        // the endpoint is cleared. ScreenWindow does not fit here because it makes the network
        // unreachable.
        UseHeadlessSdl();
        SdlFixture window;
        window.platform->SetReachability(eNetworkReachability::ViaLocalAreaNetwork);
        window.platform->Prefs().SetString("Language", language);
        CoreTemplates::Register(window.resources);
        CardTemplates::Register(window.resources);
        GameScenes::Register(*window.world);
        Singleton::Init();
        window.world->LoadScene("ScoreScene");
        // Requests are answered in real time: frames until the start-up and the ranking's load are over.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The loop ends early only when start-up is complete, the request queue is empty and the
        // scene shows the empty-ranking notice, all in the same pass. Running into the 20 seconds
        // is no failure by itself; the expectations after the loop then report what is lacking.
        const auto* scene = UIUtil::FindDialog<ScoreScene>(*window.world);
        while (std::chrono::steady_clock::now() < end &&
               !(Singleton::Get()->OnlineStartupComplete && GVar::Cloud().Queue().IsEmpty() && scene &&
                 scene->Notice() == GVar::Texts().Find("ranking_empty"))) {
            window.Frames(1);
            // Looked up again after each frame, so a scene that appears late is found and an old
            // pointer is not kept.
            scene = UIUtil::FindDialog<ScoreScene>(*window.world);
            // Simulated frames do not wait for real time, so this pause gives the server time to
            // answer. It also caps the loop at about 10,000 passes.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        window.Frames(5);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->Notice(), GVar::Texts().Find("ranking_empty"));
        EXPECT_EQ(scene->GuestNote(), GVar::Texts().Find("ranking_guest"));
        // Broken where its text breaks it, not in the middle of a phrase.
        const Text* note = SceneObjectUtil::FindComponentInChildren<Text>(scene, "Guest");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(DrawnTextOf(window, *note).lines, OwnLines(note->text));
        const auto file = SdlFixture::ScreenshotFile("ScoreScene-guest-" + language + ".png");
        ASSERT_TRUE(window.loop->SaveScreenshot(file));
        EXPECT_GT(ColourCount(file), 40u) << file;
    }
    server.Stop();
    // The endpoint is shared by the whole process and would otherwise carry over into later tests.
    CloudEndpoint::Clear();
}

class UnlockScreenshotTest : public ::testing::TestWithParam<const char*> {};

// Unlocking a hero: with too little gold the dialog says what is missing and
// offers only the answer that closes it; with enough it asks. Either way its
// text breaks where its own lines break, never inside a phrase.
TEST_P(UnlockScreenshotTest, TheUnlockDialogOffersOnlyWhatCanBeDone) {
    const std::string language = GetParam();
    // Each amount gets a fresh window and a fresh Singleton::Init, with the gold stored as a
    // preference beforehand.
    for (const int gold : {0, 300}) {
        SCOPED_TRACE(gold);
        UseHeadlessSdl();
        SdlFixture window;
        window.platform->SetReachability(eNetworkReachability::NotReachable);
        window.platform->Prefs().SetString("Language", language);
        window.platform->Prefs().SetString("Asset_Gold", std::to_string(gold));
        CoreTemplates::Register(window.resources);
        CardTemplates::Register(window.resources);
        GameScenes::Register(*window.world);
        Singleton::Init();
        window.world->LoadScene("PrepareScene");
        window.Frames(60);
        // Taps the first button of that object name that is both interactable and visible, and
        // returns false when there is none. Object names are not translated labels, so the same
        // names work in ENG and KOR.
        const auto tap = [&](const char* name) {
            for (Button* button : window.world->FindAll<Button>()) {
                if (button->Object().Name() == name && button->IsInteractable() &&
                    button->Object().IsActiveInHierarchy()) {
                    window.TapAt(button->Object().WorldRect());
                    window.Frames(30);
                    return true;
                }
            }
            return false;
        };
        // Right moves on to a hero that is still locked, so Go raises the unlock question instead
        // of starting a run.
        ASSERT_TRUE(tap("Right"));
        ASSERT_TRUE(tap("Go"));
        auto* dialog = UIUtil::FindDialog<MainDialog>(*window.world);
        ASSERT_TRUE(dialog && dialog->IsVisible());
        // 300 is already enough: Yes must be hidden at 0 gold and shown at exactly 300.
        EXPECT_EQ(dialog->YesButton()->Object().IsActiveInHierarchy(), gold >= 300)
            << "a Yes that could do nothing is offered";
        const DrawnText question = DrawnTextOf(window, *dialog->QuestionText());
        EXPECT_EQ(question.lines, OwnLines(question.text)) << question.text;
        const auto file =
            SdlFixture::ScreenshotFile("PrepareScene-unlock-" + std::to_string(gold) + "-" + language + ".png");
        ASSERT_TRUE(window.loop->SaveScreenshot(file));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, UnlockScreenshotTest, ::testing::Values("ENG", "KOR"));

INSTANTIATE_TEST_SUITE_P(Languages, GuestRankingScreenshotTest, ::testing::Values("ENG", "KOR"));

INSTANTIATE_TEST_SUITE_P(Languages, AccountDialogScreenshotTest, ::testing::Values("ENG", "KOR"));

// Six scenes times two languages make 12 tests.
INSTANTIATE_TEST_SUITE_P(Screens, ScreensScreenshotTest,
                         ::testing::Combine(::testing::Values("SplashScene", "MenuScene", "PrepareScene",
                                                              "MainScene", "ScoreScene", "ConfigScene"),
                                            ::testing::Values("ENG", "KOR")),
                         [](const auto& info) {
                             // Gives names such as "MenuScene_KOR"; GoogleTest accepts only
                             // letters, digits and underscores here, so the dash of the file names
                             // would not do.
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

}  // namespace

/*
 * Drives the daily challenge through the real UI against a local server and checks the geometry of
 * the texts it draws. Each language starts its own server and goes through two launches: the first
 * takes the day's ticket, the second resumes a recorded run with that ticket, then shows its
 * result, ranking and replay. Waits go through PumpUntil, since server answers arrive in real time
 * while the screens advance only by frames. Shoot then measures the chosen texts and saves the
 * picture.
 */
#include "DrawnLayout.h"
#include "SdlFixture.h"

#include "command/Command.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "engine/Text.h"
#include "online/CloudAPI.h"
#include "online/CloudEndpoint.h"
#include "online/CloudQueue.h"
#include "online/PlayGame.h"
#include "panels/ResultDialog.h"
#include "scenes/DailyButton.h"
#include "scenes/GameScenes.h"
#include "scenes/RunWatch.h"
#include "scenes/RunWatcher.h"
#include "scenes/ScoreScene.h"
#include "scenes/ScoreListItem.h"
#include "scenes/SharedRunOpener.h"
#include "server/TapcrawlServer.h"
#include "support/RecordedRun.h"
#include "support/TestWorld.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"
#include "view/ImageMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// The daily's four screens in a window, in one language, against a service
// on loopback: the menu's daily button, the result dialog with the daily
// rank, the daily ranking and the watch of the day's run. Every text the
// screens add is drawn inside the screen, in the lines it has of its own.
class DailyScreenshotTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The run posted later claims only a millisecond per command, so the required share of
        // play time is set to zero.
        ServerConfig config;
        config.db = "sqlite:" + (dir.Path() / "server.db").string();
        config.secret = "a-test-secret-of-some-length";
        config.minPlayTimeShare = 0.0;
        server = std::make_unique<TapcrawlServer>(std::move(config));
        // Start gives the port for the address, so the server has to be running before the
        // endpoint is configured.
        CloudEndpoint::Configure("http://127.0.0.1:" + std::to_string(server->Start()), dir.Path());
    }
    void TearDown() override {
        server->Stop();
        CloudEndpoint::Clear();
    }

    // Tests `done` before the clock, so a condition that already holds costs no frame and one met
    // by the last frame still counts. The limit is real time, not frames, and the short sleep lets
    // the server's threads work between frames.
    bool PumpUntil(SdlFixture& window, const std::function<bool()>& done, double seconds = 30.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            window.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Saves the window's picture and checks that `texts` are drawn on screen in their own lines.
    void Shoot(SdlFixture& window, const std::string& name, const std::vector<const Text*>& texts) {
        window.Frames(2);
        for (const Text* text : texts) {
            // A failed ASSERT returns from this helper only and the test goes on. A text that
            // TextIn could not find is reported here as null.
            ASSERT_NE(text, nullptr) << name;
            const DrawnText drawn = DrawnTextOf(window, *text);
            // The drawn ink may pass the screen's edge by 1 pixel, the default slack, and its own
            // box by 2.
            EXPECT_TRUE(Inside(drawn.rect, Screen(window))) << name << " " << drawn.text << " " << drawn.rect;
            EXPECT_TRUE(Inside(drawn.rect, OnScreen(window, text->Object()), 2.0f))
                << name << ": \"" << drawn.text << "\" overflows its box " << drawn.rect;
            // A text with one line break has two lines of its own; drawn in three, it was wrapped.
            EXPECT_EQ(drawn.lines, OwnLines(text->text)) << name << ": \"" << drawn.text << "\" wraps";
        }
        const auto file = SdlFixture::ScreenshotFile(name + "-" + GetParam() + ".png");
        ASSERT_TRUE(window.loop->SaveScreenshot(file));
        EXPECT_GT(ColourCount(file), 40u) << file;
    }

    // The app's start in `window`: its screens, the player's run log, watching, and the online start-up.
    void Launch(SdlFixture& window) {
        // The language and first-start preferences are set before Singleton::Init. The recorder
        // and the watch belong to the fixture, so both launches register the same two objects,
        // each in its own world.
        window.platform->SetReachability(eNetworkReachability::ViaLocalAreaNetwork);
        window.platform->Prefs().SetString("Language", GetParam());
        window.platform->Prefs().SetInt("First", 0);
        CoreTemplates::Register(window.resources);
        CardTemplates::Register(window.resources);
        GameScenes::Register(*window.world);
        window.world->RegisterService<RunRecorder>(recorder);
        window.world->RegisterService<RunWatch>(watch);
        Singleton::Init();
        GVar::Config().ShowTutorial = false;
        ASSERT_TRUE(PumpUntil(window, [] { return Singleton::Get()->OnlineStartupComplete; }));
    }

    // The first root holding `object` decides: if no Text called `child` is under it, the answer
    // is null and later roots are not tried.
    static const Text* TextIn(const World& world, const char* object, const char* child) {
        for (const SceneObject* root : world.Roots()) {
            if (SceneObject* found = SceneObjectUtil::FindObjectInChildren(const_cast<SceneObject*>(root), object)) {
                return SceneObjectUtil::FindComponentInChildren<Text>(found, child);
            }
        }
        return nullptr;
    }

    // Declared first because `recorder` builds its path from it, and so destroyed last, after the
    // server and the recorder that use the directory.
    TempDir dir;
    std::unique_ptr<TapcrawlServer> server;
    RunRecorder recorder{dir.Path() / "player"};
    RunWatch watch;
};

TEST_P(DailyScreenshotTest, TheDailysScreensShowTheirTextsInTheirBoxes) {
    // The menu with the daily ready, in a launch that then takes the day's ticket.
    std::optional<PlayTicket> ticket;
    {
        // This window lives only inside the block, so the first launch is gone before the second
        // begins; only `ticket` is carried out.
        SdlFixture window;
        Launch(window);
        GVar::Cloud().SignInAnonymous();
        World& world = *window.world;
        world.LoadScene(GameScenes::Menu);
        window.Frames(2);
        auto* daily = SceneObjectUtil::FindComponentInChildren<DailyButton>(world.Roots().front(), "Daily");
        ASSERT_NE(daily, nullptr);
        ASSERT_TRUE(PumpUntil(window, [&] { return daily->State() == DailyButton::eState::Ready; }));
        Shoot(window, "daily-menu", {TextIn(world, "Daily", "Text"), TextIn(world, "Daily", "Note")});
        // The request is answered later, so the outcome is awaited before the ticket is claimed
        // for this user and the challenge's hero.
        GVar::GS().Daily().TakeTicket();
        ASSERT_TRUE(PumpUntil(window, [] { return GVar::GS().Daily().TicketOutcome().has_value(); }));
        ticket = GVar::GS().Daily().TakeRunTicket(GVar::Cloud().UserID(), GVar::GS().Daily().Challenge()->hero);
        ASSERT_TRUE(ticket);
    }
    // The day's run, to the hero's first death, played by the bot between the launches.
    CommandLog run = RecordedRun(ticket->seed, ticket->hero);
    run.ticket = ticket->text;
    // Keeps the commands before the first revive: with one at index 5, commands 0 to 4 stay.
    // Without a revive, find gives the end and the whole run stays.
    run.commands.resize(static_cast<std::size_t>(
        std::find(run.commands.begin(), run.commands.end(), Command::Revive()) - run.commands.begin()));
    // Comes after the cut, so one time is added per command kept: three commands get 1, 2 and 3.
    for (std::size_t i = 0; i < run.commands.size(); ++i) {
        run.commandMs.push_back(static_cast<std::int64_t>(i + 1));
    }

    SdlFixture window;
    // Stored before Launch, so the ticket is already in the preferences when the online start-up
    // runs.
    window.platform->Prefs().SetString(DailyPlay::kTicketKey, ticket->text);
    window.platform->Prefs().SetString(DailyPlay::kTicketDateKey, ticket->daily);
    Launch(window);
    // Nothing here calls SignInAnonymous, so the user ID has to come from the start-up itself.
    ASSERT_FALSE(GVar::Cloud().UserID().empty()) << "signed in again";
    World& world = *window.world;
    GVar::Game().HeroID = ticket->hero;
    // Requested before the scene loads, so that the play scene starts from this log instead of a
    // new run.
    recorder.RequestResume(run);
    world.LoadScene(GameScenes::Main);
    window.Frames(2);
    auto* result = UIUtil::FindDialog<ResultDialog>(world);
    ASSERT_NE(result, nullptr);
    // The visible dialog is not enough: the cloud queue must also be empty before the posted run
    // and its ranks are looked at.
    ASSERT_TRUE(PumpUntil(window, [&] { return result->IsVisible() && GVar::Cloud().Queue().IsEmpty(); }, 90.0));
    window.Frames(60);
    // A banner the death came in the middle of waits for its tap.
    for (int i = 0; i < 5; ++i) {
        // Looks afresh on each pass, since closing one banner may bring up another; inactive ones
        // are skipped.
        for (ImageMessage* banner : world.FindAll<ImageMessage>()) {
            if (banner->Object().IsActiveInHierarchy()) {
                window.TapAt(banner->Object().WorldRect());
                window.Frames(60);
            }
        }
    }
    ASSERT_NE(GVar::GS().PostedRun(ticket->text), nullptr);
    Shoot(window, "daily-result", {result->CounterText("Rank"), result->CounterText("DailyRank")});

    world.LoadScene(GameScenes::Score);
    window.Frames(2);
    auto* scene = UIUtil::FindDialog<ScoreScene>(world);
    ASSERT_NE(scene, nullptr);
    scene->ShowDaily(true);
    // Waits for rows and for the notice to clear, so the picture shows the list and not a message.
    ASSERT_TRUE(PumpUntil(window, [&] { return !world.FindAll<ScoreListItem>().empty() && scene->Notice().empty(); }));
    window.Frames(30);
    Shoot(window, "daily-ranking",
          {TextIn(world, "TopRank", "TopRank"), TextIn(world, "TabAll", "Text"), TextIn(world, "TabDaily", "Text"),
           TextIn(world, "Content", "Watch")});

    // Calls the row's handler directly instead of tapping it; the scene change that follows is
    // awaited.
    world.FindAll<ScoreListItem>().front()->OnButtonClick();
    ASSERT_TRUE(PumpUntil(window, [&] { return world.ActiveScene() == GameScenes::Main; }));
    window.Frames(2);
    auto* watcher = UIUtil::FindDialog<RunWatcher>(world);
    ASSERT_TRUE(watcher && watcher->IsWatching());
    watcher->JumpToEnd();
    // The end is awaited over further frames, with the longer limit of 90 seconds.
    ASSERT_TRUE(PumpUntil(window, [&] { return watcher->IsFinished(); }, 90.0));
    window.Frames(30);
    Shoot(window, "daily-watch", {TextIn(world, "WatchBar", "Title"), TextIn(world, "WatchBar", "Count")});
}

// The parameter sets the language and ends the picture's name, as in daily-menu-KOR.png, so the
// two runs do not overwrite each other's files.
INSTANTIATE_TEST_SUITE_P(Languages, DailyScreenshotTest, ::testing::Values("ENG", "KOR"));

}  // namespace

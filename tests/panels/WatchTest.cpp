/*
 * Watches a recorded run on the play screen and compares the outcome with the simulator's replay
 * of the same log. The log and the replayed state are made once for the suite and shared by its
 * tests. WatchScreen registers a recorder and a watch service, opens the log through RunWatch and
 * finds the RunWatcher that gives the commands, whose speed, pause, step and jump the tests then
 * drive. The recorder and the player's files are there to show that watching leaves them alone.
 */
#include "command/Command.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/PlayerAsset.h"
#include "core/Singleton.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "panels/PlayActions.h"
#include "panels/ResultDialog.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene.h"
#include "scenes/RunWatch.h"
#include "scenes/RunWatcher.h"
#include "sim/Replay.h"
#include "stage/Stage.h"
#include "support/RecordedRun.h"
#include "support/TestWorld.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"
#include "view/ImageMessage.h"

#include "MainScreen.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The play screen as the app opens it to watch `log`, with the player's
// recorder on `dataDir` beside it, as in the app.
struct WatchScreen {
    // Both services must be registered before Open, which needs the watch service to hand its
    // request to. There is no LoadScene call here: after Open, two steps are enough for the play
    // scene to be up.
    WatchScreen(const std::filesystem::path& dataDir, const CommandLog& log) : recorder(dataDir) {
        CoreTemplates::Register(t.resources);
        CardTemplates::Register(t.resources);
        Singleton::Init();
        GVar::Config().ShowTutorial = false;
        // The player's own choice of hero, which the watch replaces with the log's and gives back
        // on leaving.
        GVar::Game().HeroID = 2;
        GameScenes::Register(t.world);
        t.world.RegisterService<RunRecorder>(recorder);
        t.world.RegisterService<RunWatch>(watch);
        std::string error;
        EXPECT_TRUE(RunWatch::Open(t.world, log, {"Ann", log.hero, log.finalScore, "2027-01-04 07:58"},
                                   GameScenes::Menu, error))
            << error;
        t.Step(2);
        scene = UIUtil::FindDialog<MainScene>(t.world);
        watcher = UIUtil::FindDialog<RunWatcher>(t.world);
        stage = t.world.Service<Stage>();
    }

    // Frames until the watch has shown its last command; false when it has not within `frames`.
    bool WatchToEnd(int frames) {
        // The limit counts frames and not commands, so a watch that gets stuck ends the loop and
        // gives false.
        for (int i = 0; i < frames && !watcher->IsFinished(); ++i) {
            t.Step();
        }
        return watcher->IsFinished();
    }

    LogCapture log;
    TestWorld t;
    RunRecorder recorder;
    RunWatch watch;
    MainScene* scene = nullptr;
    RunWatcher* watcher = nullptr;
    Stage* stage = nullptr;
};

class WatchTest : public ::testing::Test {
protected:
    // Recording and replaying a run is done once, as the tests only read the result.
    static void SetUpTestSuite() {
        s_run = RecordedRun(3, 1);
        std::string error;
        const auto replay = Replay::Run(s_run, ResourceStore::DefaultRoot(), error);
        ASSERT_TRUE(replay) << error;
        s_expected = replay->state;
    }

    // Shared by the suite: a test that needs a changed log copies it first.
    static inline CommandLog s_run;
    static inline nlohmann::ordered_json s_expected;
};

// A watch ends on the simulator's replay of the same log, at every speed
// and by a jump, and leaves no trace: no log, no banked gold, no result dialog.
TEST_F(WatchTest, WatchingToTheEndGivesTheReplaysStateAtEverySpeedAndLeavesNoTrace) {
    // Keeps the log long enough for speed, jump and pause to have commands to work on.
    ASSERT_GT(s_run.commands.size(), 100u);
    struct Case {
        const char* name;
        int speed;
        bool jump;
    };
    std::string error;
    for (const Case& c : {Case{"1x", 1, false}, Case{"4x", 4, false}, Case{"jump", 1, true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // An interrupted run of the player's own waits in current.json meanwhile.
        const std::string interrupted = s_run.ToJson();
        std::filesystem::create_directories(dir.Path() / "runs");
        ASSERT_TRUE(RunRecorder::WriteAtomically(dir.Path() / "runs" / "current.json", interrupted, error)) << error;
        WatchScreen screen(dir.Path(), s_run);
        ASSERT_NE(screen.watcher, nullptr);
        ASSERT_TRUE(screen.scene->IsWatching());
        EXPECT_EQ(screen.watcher->Total(), s_run.commands.size());
        const int goldBefore = GVar::PlayerAsset().GetGold();
        screen.watcher->SetSpeed(c.speed);
        if (c.jump) {
            // Lets the watch begin at normal speed, so the jump starts from a run in progress and
            // not from its first frame.
            screen.t.Step(30);
            screen.watcher->JumpToEnd();
        }
        ASSERT_TRUE(screen.WatchToEnd(200000));
        EXPECT_EQ(screen.watcher->Shown(), s_run.commands.size());
        EXPECT_EQ(screen.stage->Props().Score, s_run.finalScore);
        EXPECT_EQ(screen.stage->Props().Turn, s_run.finalTurn);
        // Score and turn are checked above against the log; this adds the remaining counters and
        // each cell from the replay.
        ExpectSameRun(*screen.stage, s_expected);
        EXPECT_FALSE(screen.stage->Hero()->IsAlive());
        // The world must be back to normal running once the end is reached, also after the jump.
        EXPECT_FALSE(screen.t.world.IsCatchingUp());

        // Gives a late banner or result dialog time to appear before the checks that neither is
        // there.
        screen.t.Step(300);
        // The boss's arrival banner waits for a tap that the watch's shield
        // keeps from it: the watch gives that tap itself.
        ASSERT_NE(screen.stage->GetImageMessage(), nullptr);
        EXPECT_FALSE(screen.stage->GetImageMessage()->IsHolding()) << "a banner is left over the board";
        auto* result = UIUtil::FindDialog<ResultDialog>(screen.t.world);
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(result->IsVisible()) << "a watched death offers no retry, revive or banking";
        EXPECT_FALSE(screen.recorder.IsRecording());
        EXPECT_TRUE(screen.recorder.Log().commands.empty());
        EXPECT_EQ(ReadFileText(dir.Path() / "runs" / "current.json"), std::optional<std::string>(interrupted))
            << "the interrupted run is left as it was";
        EXPECT_FALSE(std::filesystem::exists(screen.recorder.HistoryDir())) << "nothing is filed";
        EXPECT_EQ(GVar::PlayerAsset().GetGold(), goldBefore);
        EXPECT_EQ(GVar::Game().HeroID, s_run.hero) << "the watched hero plays";

        // The key that leaves the scene; the two steps let the scene change happen, after which
        // the stage service is gone.
        screen.scene->OnKeyUp();
        screen.t.Step(2);
        EXPECT_EQ(screen.t.world.Service<Stage>(), nullptr) << "Escape leaves the watch";
        EXPECT_EQ(GVar::Game().HeroID, 2) << "the player's own hero choice is back";
        // Matters most for the 4x case, whose speed must not carry over to the next scene.
        EXPECT_EQ(screen.t.world.TimeScale(), 1.0f);
    }
}

TEST_F(WatchTest, PauseHoldsStepShowsOneCommandAndThePlayersTapsAreRefused) {
    TempDir dir;
    WatchScreen screen(dir.Path(), s_run);
    screen.t.Step(200);
    // The pause may fall in the middle of a command, so `held` can be `shown` or one more. The
    // second wait of 300 frames then shows that the count really stands still.
    const std::size_t shown = screen.watcher->Shown();
    ASSERT_GT(shown, 0u);
    screen.watcher->TogglePause();
    screen.t.Step(300);
    const std::size_t held = screen.watcher->Shown();
    EXPECT_LE(held, shown + 1) << "a command already under way may finish";
    screen.t.Step(300);
    EXPECT_EQ(screen.watcher->Shown(), held);

    // Plays one command and stays paused, so the count goes from `held` to `held` + 1 and no
    // further.
    screen.watcher->StepOnce();
    screen.t.Step(120);
    EXPECT_EQ(screen.watcher->Shown(), held + 1);
    EXPECT_TRUE(screen.watcher->IsPaused());

    // A tap on the hero's neighbour is the player's, not the log's: refused.
    const int turn = screen.stage->Turn();
    // The watcher is still paused, so the log cannot move the turn on; a change in it could come
    // only from these taps. Each neighbour that has a card is tried, whether or not the hero could
    // touch it.
    const CellIndex h = screen.stage->Hero()->Index();
    for (const CellIndex d : {CellIndex{1, 0}, CellIndex{0, 1}, CellIndex{-1, 0}, CellIndex{0, -1}}) {
        if (ICard* card = screen.stage->Cards()->GetCard({h.row + d.row, h.col + d.col})) {
            screen.stage->Give(Command::Tap(card->Index()));
        }
    }
    screen.t.Step(120);
    EXPECT_EQ(screen.stage->Turn(), turn);

    screen.watcher->TogglePause();
    screen.t.Step(200);
    // `held` + 1 was already reached by the single step, so only a higher count shows that play
    // has resumed.
    EXPECT_GT(screen.watcher->Shown(), held + 1) << "play goes on";
}

// Needs no play screen: opening a log leaves a request in the RunWatch service, and Take is called
// here in place of the scene.
TEST_F(WatchTest, ALogFromTextOrFileOpensAndOneFromOtherContentIsRefused) {
    TestWorld t;
    RunWatch watch;
    GameScenes::Register(t.world);
    std::string error;
    // The same log opens below once the service is registered, so the refusal is about the service
    // and not the text.
    EXPECT_FALSE(RunWatch::OpenText(t.world, s_run.ToJson(), {}, GameScenes::Menu, error));
    EXPECT_EQ(error, "this screen cannot watch runs");
    t.world.RegisterService<RunWatch>(watch);
    EXPECT_TRUE(RunWatch::OpenText(t.world, s_run.ToJson(), RunWatch::TitleOf(s_run), GameScenes::Menu, error))
        << error;
    const auto taken = watch.Take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->log.commands, s_run.commands);
    EXPECT_EQ(taken->title.score, s_run.finalScore);
    EXPECT_FALSE(watch.Take()) << "a request is taken once";

    CommandLog other = s_run;
    // Only the content hash differs from the log that was just accepted, so it alone causes the
    // refusal.
    other.content = "0000";
    EXPECT_FALSE(RunWatch::Open(t.world, other, {}, GameScenes::Menu, error));
    EXPECT_NE(error.find("other content"), std::string::npos) << error;
    TempDir dir;
    // The folder is new and empty, so the file cannot exist; the error must speak of reading and
    // not of content.
    EXPECT_FALSE(RunWatch::OpenFile(t.world, dir.Path() / "missing.json", {}, GameScenes::Menu, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace

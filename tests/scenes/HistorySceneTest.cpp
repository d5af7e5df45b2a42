/*
 * Exercises the run history screen from saved files to rendered rows and into the playback of a
 * run. The fixture writes three finished runs and one broken file into a temporary folder and
 * registers the recorder and the watch as services, all before a test opens a scene. The expected
 * texts follow from the arguments given to File in the constructor: the stamp in the name, the
 * hero, the score and the number of commands. The tests then cover the rows with their totals, a
 * tap that leads into the watched game and back, and the empty state.
 */
#include "ScenesFixture.h"

#include "cards/HeroUtil.h"
#include "command/ContentHash.h"
#include "command/RunRecorder.h"
#include "core/GVar.h"
#include "core/Singleton.h"
#include "engine/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/HistoryScene.h"
#include "scenes/RunWatch.h"
#include "scenes/RunWatcher.h"
#include "stage/Stage.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <fstream>

namespace {

// The history screen over a data folder holding three runs and a damaged file.
class HistorySceneTest : public ScenesFixture {
protected:
    HistorySceneTest() : recorder(dir.Path()) {
        CardTemplates::Register(t.resources);
        t.platform.Prefs().SetInt("First", 0);
        Singleton::Init();
        t.world.RegisterService<RunRecorder>(recorder);
        t.world.RegisterService<RunWatch>(watch);
        std::filesystem::create_directories(recorder.HistoryDir());
        // The file name supplies the date of the row: 20270102T101500Z is shown as 2027-01-02
        // 10:15. Three commands make a run of 3 turns.
        File("20270102T101500Z.json", 1, 240, {Command::Tap({1, 0}), Command::Offer(0), Command::Tap({0, 1})});
        File("20270103T200000Z.json", 2, 90, {Command::Tap({0, 1}), Command::Retry()});
        File("20270104T071200Z.json", 1, 60, {Command::Tap({1, 0})});
        // The JSON object is never closed, so parsing it fails. The screen has to log and skip
        // this file and still list the other three.
        std::ofstream(recorder.HistoryDir() / "20270101T000000Z.json") << "{\"format\": \"tapcrawl-run\"";
        // Only two runs get an end filed. The run of 3 January gets none: its last command is
        // Retry, and its row must still read "Left by Retry".
        RunHistory(recorder.HistoryDir()).File(recorder.HistoryDir() / "20270102T101500Z.json", eRunEnd::Died);
        RunHistory(recorder.HistoryDir()).File(recorder.HistoryDir() / "20270104T071200Z.json", eRunEnd::Prepare);
    }

    void File(const char* name, int hero, int score, std::vector<Command> commands) {
        CommandLog log;
        log.program = "0.1.0";
        log.content = ContentHash::Of(t.resources.Root());
        log.seed = 11;
        log.hero = hero;
        log.finalScore = score;
        log.finalTurn = static_cast<int>(commands.size());
        log.commands = std::move(commands);
        std::string error;
        // An ASSERT macro returns from the function it stands in, so this helper has to return
        // void.
        ASSERT_TRUE(log.Save(recorder.HistoryDir() / name, error)) << error;
    }

    // Gives one string per list entry, in the order of the children, so comparing the whole vector
    // checks the order and the count as well as the texts. Each entry must hold a Text under
    // `label`.
    std::vector<std::string> Rows(const char* label) {
        std::vector<std::string> rows;
        for (const auto& row : Find("Content").Children()) {
            rows.push_back(SceneObjectUtil::FindComponentInChildren<Text>(row.get(), label)->text);
        }
        return rows;
    }

    // Declared before the recorder, which is constructed from its path. Members are destroyed in
    // reverse, so the folder also outlives the recorder.
    TempDir dir;
    RunRecorder recorder;
    RunWatch watch;
};

TEST_F(HistorySceneTest, ListsTheRunsNewestFirstWithTotalsAndSkipsTheDamagedFile) {
    Open(GameScenes::History);
    EXPECT_EQ(FindComponent<Text>("Title").text, "Run History");
    const std::string hero1 = HeroUtil::GetCharacterName(1, "");
    const std::string hero2 = HeroUtil::GetCharacterName(2, "");
    EXPECT_EQ(Rows("Line"), (std::vector<std::string>{
                                "2027-01-04 07:12  " + hero1 + "  Lv 1  Score 60  1 turns",
                                "2027-01-03 20:00  " + hero2 + "  Lv 1  Score 90  2 turns",
                                "2027-01-02 10:15  " + hero1 + "  Lv 2  Score 240  3 turns",
                            }));
    EXPECT_EQ(Rows("End"), (std::vector<std::string>{"Left to hero selection", "Left by Retry", "Died"}));
    // Runs are grouped by hero. Hero 1 has scores of 240 and 60, so the best is 240, and 3 + 1
    // turns make 4; hero 2 has the single run of 2 turns.
    EXPECT_EQ(FindComponent<Text>("Totals").text,
              hero1 + ": best 240 · level 2 · 2 runs · 4 turns\n" + hero2 + ": best 90 · level 1 · 1 runs · 2 turns");
    EXPECT_FALSE(Find("Empty").IsActiveSelf());
    EXPECT_TRUE(log.Contains("Run history: skipping 20270101T000000Z.json: not a JSON object"));
}

TEST_F(HistorySceneTest, ATapWatchesTheRunAndLeavingTheWatchComesBack) {
    Open(GameScenes::History);
    // The rows run from newest to oldest, so index 2 is the run of 2 January with the score of
    // 240.
    Tap(*Find("Content").Children()[2]);
    t.Step(3);
    ASSERT_EQ(ActiveScene(), GameScenes::Main);
    auto* watcher = UIUtil::FindDialog<RunWatcher>(t.world);
    ASSERT_NE(watcher, nullptr);
    ASSERT_TRUE(watcher->IsWatching());
    EXPECT_EQ(watcher->Watched()->title.date, "2027-01-02 10:15");
    EXPECT_EQ(watcher->Watched()->title.score, 240);
    EXPECT_TRUE(t.world.Service<Stage>()->IsWatched());
    // Watching replays a run in the play screen without recording a new one, so no current file
    // may appear.
    EXPECT_FALSE(std::filesystem::exists(recorder.CurrentFile()));
    Tap("WatchClose");
    t.Step(3);
    EXPECT_EQ(ActiveScene(), GameScenes::History);
    EXPECT_EQ(Find("Content").Children().size(), 3u) << "watching filed nothing";
}

TEST_F(HistorySceneTest, WithoutRunsItSaysSo) {
    // Removes the folder itself and not just its files, so the screen has to cope with a missing
    // directory too.
    std::filesystem::remove_all(recorder.HistoryDir());
    Open(GameScenes::History);
    EXPECT_TRUE(Find("Empty").IsActiveSelf());
    EXPECT_EQ(FindComponent<Text>("Empty").text, "No finished runs yet.");
    EXPECT_TRUE(Find("Content").Children().empty());
}

}  // namespace

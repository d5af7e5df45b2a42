#include "command/RunRecorder.h"
#include "command/StateHash.h"
#include "support/PlayFixture.h"
#include "support/TestWorld.h"

#include "cards/CardHero.h"
#include "stage/Stage.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// With the error code, a folder that cannot be opened gives an empty list instead of an exception.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(dir, code)) {
        files.push_back(entry.path());
    }
    return files;
}

TEST(RunRecorderTest, WritesTheWholeLogAfterEveryCommand) {
    TempDir dir;
    RunRecorder recorder(dir.Path());
    recorder.Begin(42, 2, "abc", "0.1.0");
    EXPECT_FALSE(std::filesystem::exists(recorder.CurrentFile())) << "nothing is written before the first command";

    const std::vector<Command> commands{Command::Tap({1, 0}), Command::Skill(1), Command::Item(2)};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        ASSERT_TRUE(recorder.Record(commands[i])) << recorder.LastError();
        std::string error;
        const auto onDisk = CommandLog::Load(recorder.CurrentFile(), error);
        ASSERT_TRUE(onDisk) << error;
        EXPECT_EQ(onDisk->commands, std::vector<Command>(commands.begin(), commands.begin() + i + 1));
        EXPECT_EQ(onDisk->seed, 42u);
        EXPECT_EQ(onDisk->hero, 2);
        EXPECT_EQ(onDisk->content, "abc");
        // Without the play screen's world there is no state to hash.
        EXPECT_EQ(onDisk->HashAt(i), std::nullopt);
    }
    // The temporary file of the atomic write never stays behind.
    EXPECT_EQ(FilesIn(dir.Path() / "runs"), std::vector<std::filesystem::path>{recorder.CurrentFile()});

    ASSERT_TRUE(recorder.SetFigures(30, 3));
    std::string error;
    EXPECT_EQ(CommandLog::Load(recorder.CurrentFile(), error)->finalScore, 30);
}

TEST(RunRecorderTest, FinishMovesTheLogToTheHistoryAndTellsTheListeners) {
    TempDir dir;
    RunRecorder recorder(dir.Path());
    std::vector<CommandLog> finished;
    // Copies each log, because the recorder is used for a second run before the copies are
    // checked.
    recorder.OnRunFinished.Add([&](const CommandLog& log) { finished.push_back(log); });

    for (int run = 0; run < 2; ++run) {
        recorder.Begin(7 + static_cast<std::uint64_t>(run), 1, "abc", "0.1.0");
        recorder.Record(Command::Tap({0, 1}));
        recorder.Record(Command::Retry());
        ASSERT_TRUE(recorder.Finish(100 + run, 12)) << recorder.LastError();
        EXPECT_FALSE(recorder.IsRecording());
        EXPECT_FALSE(std::filesystem::exists(recorder.CurrentFile()));
    }
    // Two runs ended within the same second still get a file each.
    const auto history = FilesIn(recorder.HistoryDir());
    ASSERT_EQ(history.size(), 2u);
    std::string error;
    const auto kept = CommandLog::Load(history.front(), error);
    ASSERT_TRUE(kept) << error;
    // The order of a directory listing is not fixed, so only the command count, which is the same
    // for both runs, is checked on this file.
    EXPECT_EQ(kept->commands.size(), 2u);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[1].finalScore, 101);
    EXPECT_EQ(finished[1].seed, 8u);
    // The log can still be read after Finish, until the next Begin.
    EXPECT_EQ(recorder.Log().finalTurn, 12);
}

TEST(RunRecorderTest, AnInterruptedRunIsFoundDeclinedOrSetAside) {
    TempDir dir;
    {
        RunRecorder first(dir.Path());
        first.Begin(5, 1, "abc", "0.1.0");
        first.Record(Command::Tap({1, 1}));
        // The process ends here without Finish.
    }
    RunRecorder next(dir.Path());
    std::string error;
    auto unfinished = next.LoadUnfinished(error);
    ASSERT_TRUE(unfinished) << error;
    EXPECT_EQ(unfinished->seed, 5u);
    // Archiving moves the file away, so the next LoadUnfinished finds nothing and the history
    // holds one file.
    ASSERT_TRUE(next.ArchiveUnfinished());
    EXPECT_FALSE(next.LoadUnfinished(error));
    EXPECT_EQ(FilesIn(next.HistoryDir()).size(), 1u);

    // A damaged file is reported once and kept aside for a look, not lost.
    {
        std::ofstream(next.CurrentFile()) << "{ \"format\": \"tapcrawl-run\", ";
    }
    error.clear();
    EXPECT_FALSE(next.LoadUnfinished(error));
    EXPECT_NE(error.find("rejected-"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(next.CurrentFile()));
    // Cleared so that the check below shows the second load stays silent: the damaged file was
    // already moved aside.
    error.clear();
    EXPECT_FALSE(next.LoadUnfinished(error));
    EXPECT_TRUE(error.empty());
}

TEST(RunRecorderTest, EveryCommandCarriesItsTimeSinceTheRunBeganAcrossAResume) {
    TempDir dir;
    std::int64_t now = 10000;
    {
        RunRecorder first(dir.Path());
        first.SetClock([&now] { return now; });
        first.Begin(5, 1, "abc", "0.1.0", "the-ticket");
        now += 700;
        first.Record(Command::Tap({1, 1}));
        now += 450;
        first.Record(Command::Tap({1, 2}));
    }
    RunRecorder next(dir.Path());
    next.SetClock([&now] { return now; });
    std::string error;
    auto unfinished = next.LoadUnfinished(error);
    ASSERT_TRUE(unfinished) << error;
    EXPECT_EQ(unfinished->ticket, "the-ticket");
    EXPECT_EQ(unfinished->commandMs, (std::vector<std::int64_t>{700, 1150}));
    // A day away from the game, then play goes on from where it stopped.
    now += 86400000;
    next.Continue(*unfinished);
    next.SetReplaying(true);
    now += 300;
    next.SetReplaying(false);
    now += 200;
    next.Record(Command::Skill(1));
    EXPECT_EQ(next.Log().commandMs, (std::vector<std::int64_t>{700, 1150, 1650}));

    // A log without times (an older one) gets none for the commands that follow.
    CommandLog old = next.Log();
    old.commandMs.clear();
    next.Continue(old);
    next.Record(Command::Skill(1));
    EXPECT_TRUE(next.Log().commandMs.empty());
}

// Whatever current.json holds, the start after it finds no run and the file is kept aside.
TEST(RunRecorderTest, AnInterruptedRunOfAnyShapeIsSetAsideNotResumedForever) {
    TempDir dir;
    RunRecorder recorder(dir.Path());
    std::filesystem::create_directories(recorder.CurrentFile().parent_path());
    const std::string shapes[] = {
        "[]", "null", R"({"format": 1})", std::string(100000, '[') + std::string(100000, ']'),
        std::string("\0\xff\xfe binary", 11),
        R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "y", "seed": -1, "hero": "a"})",
    };
    for (const std::string& shape : shapes) {
        {
            std::ofstream(recorder.CurrentFile(), std::ios::binary) << shape;
        }
        std::string error;
        EXPECT_FALSE(recorder.LoadUnfinished(error)) << shape.substr(0, 40);
        EXPECT_NE(error.find("rejected-"), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(recorder.CurrentFile()));
    }

    // A log that reads but stops the game while it is rebuilt is set aside at the next start.
    {
        RunRecorder first(dir.Path());
        first.Begin(5, 1, "abc", "0.1.0");
        first.Record(Command::Tap({1, 1}));
    }
    {
        RunRecorder crashing(dir.Path());
        std::string error;
        auto log = crashing.LoadUnfinished(error);
        ASSERT_TRUE(log) << error;
        crashing.Continue(*log);
        crashing.SetReplaying(true);
        // The process dies here, in the middle of the rebuild.
    }
    RunRecorder after(dir.Path());
    std::string error;
    EXPECT_FALSE(after.LoadUnfinished(error));
    EXPECT_NE(error.find("stopped while it rebuilt"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(after.CurrentFile()));
    EXPECT_FALSE(std::filesystem::exists(after.ResumingMark()));
}

TEST(RunRecorderTest, EachCommandGetsTheStateHashOfTheRestItLeadsTo) {
    PlayFixture play({.seed = 3, .heroId = 1});
    ASSERT_TRUE(play.RunUntilRest());
    const Stage& stage = play.GetStage();
    TempDir dir;
    RunRecorder recorder(dir.Path(), &play.t.world);
    recorder.Begin(3, 1, "abc", "0.1.0");

    // A touch of the hero itself is refused and leaves the stage at rest: hashed at once.
    const CellIndex heroCell = play.Hero().Index();
    play.Tap(heroCell);
    recorder.Record(Command::Tap(heroCell));
    EXPECT_EQ(recorder.Log().HashAt(0), StateHash::Of(stage));

    // A step starts slides: the hash waits for the rest the screen reports.
    const CellIndex next = heroCell + CellIndex::up;
    play.Tap(next);
    ASSERT_FALSE(stage.IsAtRest());
    recorder.Record(Command::Tap(next));
    recorder.SetFigures(stage.Props().Score, stage.Props().Turn);
    EXPECT_EQ(recorder.Log().HashAt(1), std::nullopt);
    ASSERT_TRUE(play.RunUntilRest());
    recorder.SetFigures(stage.Props().Score, stage.Props().Turn);
    EXPECT_EQ(recorder.Log().HashAt(1), StateHash::Of(stage));
    std::string error;
    const auto onDisk = CommandLog::Load(recorder.CurrentFile(), error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(onDisk->hashes, recorder.Log().hashes);

    // The window records a retry before the restart, and starts the next run on a seed of its own.
    recorder.Record(Command::Retry());
    recorder.SetFigures(stage.Props().Score, stage.Props().Turn);
    ASSERT_TRUE(recorder.Finish(stage.Props().Score, stage.Props().Turn));
    EXPECT_EQ(recorder.Log().HashAt(2), std::nullopt);
}

TEST(RunRecorderTest, AFailedWriteKeepsTheCommandForTheNextWrite) {
    TempDir dir;
    // A file where the runs folder should be: nothing can be written.
    { std::ofstream(dir.Path() / "runs") << "x"; }
    RunRecorder recorder(dir.Path());
    recorder.Begin(1, 1, "abc", "0.1.0");
    // The write fails, but the command stays in the log held in memory.
    EXPECT_FALSE(recorder.Record(Command::Tap({0, 0})));
    EXPECT_FALSE(recorder.LastError().empty());
    // Frees the name, so the next write can create the folder.
    std::filesystem::remove(dir.Path() / "runs");
    ASSERT_TRUE(recorder.Record(Command::Skill(1))) << recorder.LastError();
    std::string error;
    // Two commands on disk: the one whose write failed and the one recorded after it.
    EXPECT_EQ(CommandLog::Load(recorder.CurrentFile(), error)->commands.size(), 2u);
}

}  // namespace

/*
 * Follows a run log on disk through its life: Begin sets the header, Record adds a command and
 * writes the current file, and Finish moves that file to the history and tells the listeners. A
 * current file still there at the next start means an interrupted run, which can be loaded or
 * archived. The tests read the files back instead of relying on the recorder's memory.
 */
#include "command/RunRecorder.h"
#include "support/TestWorld.h"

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
        // After command i the file must hold the first i + 1 commands, so a process that stops
        // here loses none already recorded.
        EXPECT_EQ(onDisk->commands, std::vector<Command>(commands.begin(), commands.begin() + i + 1));
        EXPECT_EQ(onDisk->seed, 42u);
        EXPECT_EQ(onDisk->hero, 2);
        EXPECT_EQ(onDisk->content, "abc");
    }
    // The temporary file of the atomic write never stays behind.
    EXPECT_EQ(FilesIn(dir.Path() / "runs"), std::vector<std::filesystem::path>{recorder.CurrentFile()});

    // New figures reach the file at once, without another command.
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

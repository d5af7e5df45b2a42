/*
 * Checks the folder of finished runs: what loading lists and skips, what pruning keeps, and how
 * the totals for each hero are added up. Helpers build a log, name its file by a minute of one day
 * and write it, so the order of the runs is set by their names and not by when the test wrote
 * them. How a run ended is not in its log: File notes it in a separate ends file, and Load joins
 * the note to the entry. The tests write a run's file before they file its end, and start
 * capturing the log before the calls whose lines they read or expect.
 */
#include "command/RunHistory.h"
#include "engine/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

// The final turn is a tenth of the score, so a run of 400 points has 40 turns. The sum of turns
// checked in the last test rests on this.
CommandLog RunOf(int hero, int score, std::vector<Command> commands = {Command::Tap({1, 0})}) {
    CommandLog log;
    log.program = "0.1.0";
    log.content = "abc";
    log.seed = 7;
    log.hero = hero;
    log.finalScore = score;
    log.finalTurn = score / 10;
    log.commands = std::move(commands);
    return log;
}

// Creates the folder when needed and replaces a file that is already there. Binary mode keeps the
// bytes as given, so the size of a file is the length of its text.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The n-th run of a day, filed n minutes after midnight.
std::filesystem::path Named(const std::filesystem::path& dir, int n) {
    // The digits are padded with zeros, so names sort as text in the order of n. Run 61, for
    // example, gets the time 010100.
    char name[32];
    std::snprintf(name, sizeof name, "20270104T%02d%02d00Z.json", n / 60, n % 60);
    return dir / name;
}

// A result of 0 from find means the line starts with this text; a mention of the file further
// along does not count.
bool HasLineAbout(const std::vector<std::string>& lines, const std::string& file) {
    for (const std::string& line : lines) {
        if (line.find("Run history: skipping " + file) == 0) {
            return true;
        }
    }
    return false;
}

TEST(RunHistoryTest, DamagedFilesAreSkippedWithALogLineAndTheRestListedNewestFirst) {
    TempDir root;
    const std::filesystem::path dir = root.Path() / "history";
    // A valid log, so the half of it used below is damaged by nothing but the cut.
    const std::string good = RunOf(1, 120).ToJson();
    const struct {
        const char* name;
        std::string text;
    } damaged[] = {
        {"not-json", "this is not JSON {"},
        {"empty", ""},
        {"array", "[1, 2, 3]"},
        {"other-format", R"({"format": "something-else", "version": 1})"},
        {"commands-not-array", R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "abc",
            "seed": 1, "hero": 1, "final": {"score": 1, "turn": 1}, "commands": {"tap": [1, 0]}})"},
        {"bad-command", R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "abc",
            "seed": 1, "hero": 1, "final": {"score": 1, "turn": 1}, "commands": [{"tap": "here"}]})"},
        {"seed-a-string", R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "abc",
            "seed": "one", "hero": 1, "final": {"score": 1, "turn": 1}, "commands": []})"},
        {"deep-nesting", std::string(200000, '[') + std::string(200000, ']')},
        {"deep-in-commands", R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "abc",
            "seed": 1, "hero": 1, "final": {"score": 1, "turn": 1}, "commands": [)" +
                                 std::string(100000, '[') + std::string(100000, ']') + "]}"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"too-large", std::string(RunHistory::kMaxFileBytes + 1, ' ')},
    };
    for (const auto& file : damaged) {
        Write(dir / (std::string(file.name) + ".json"), file.text);
    }
    Write(Named(dir, 1), RunOf(1, 120).ToJson());
    Write(Named(dir, 2), RunOf(2, 300).ToJson());
    Write(dir / "notes.txt", "not a run, not even named like one");

    // Set up before Load, so the lines about skipped files are caught.
    LogCapture log;
    const std::vector<RunHistory::Entry> entries = RunHistory(dir).Load();
    // Just the two good runs are left. The text file is not listed either, and no log line is
    // asked for it.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].log.hero, 2) << "newest first";
    // The logs built here hold no date. The listed one matches the file name, which for run 2 says
    // two minutes past midnight.
    EXPECT_EQ(entries[0].date, "2027-01-04 00:02");
    EXPECT_EQ(entries[1].log.finalScore, 120);
    const auto lines = log.Lines();
    for (const auto& file : damaged) {
        SCOPED_TRACE(file.name);
        EXPECT_TRUE(HasLineAbout(lines, std::string(file.name) + ".json"));
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string(file.name) + ".json"))) << "never removed";
    }
    // A folder that does not exist is an empty history, not an error.
    EXPECT_TRUE(RunHistory(root.Path() / "missing").Load().empty());
}

TEST(RunHistoryTest, PruningKeepsTheNewestRunsAndEveryHerosBest) {
    TempDir root;
    const std::filesystem::path dir = root.Path() / "history";
    const RunHistory history(dir);
    // Hero 1's best is its second run, hero 2's its first; the newest three are runs 7 to 9.
    const int scores[][2] = {{2, 900}, {1, 50}, {1, 800}, {1, 70}, {2, 100}, {1, 60}, {2, 20}, {1, 10}, {2, 30}};
    for (int i = 0; i < 9; ++i) {
        Write(Named(dir, i + 1), RunOf(scores[i][0], scores[i][1]).ToJson());
        ASSERT_TRUE(history.File(Named(dir, i + 1), eRunEnd::Died));
    }
    Write(dir / "broken.json", "{");
    LogCapture log;
    // Runs 7, 8 and 9 stay as the newest, run 1 (900) and run 3 (800) as the bests of their
    // heroes. That leaves runs 2, 4, 5 and 6 to remove.
    EXPECT_EQ(history.Prune(3), 4u);
    std::set<int> left;
    for (const auto& entry : history.Load()) {
        left.insert(entry.log.finalScore);
        EXPECT_EQ(entry.end, eRunEnd::Died);
    }
    // All nine scores differ, so a score is enough to tell which run is left.
    EXPECT_EQ(left, (std::set<int>{900, 800, 10, 20, 30}));
    EXPECT_TRUE(std::filesystem::exists(dir / "broken.json")) << "a damaged file is not a run to prune";
    EXPECT_EQ(history.Prune(3), 0u) << "the bests stay however often it prunes";
    // The ends of removed runs go with them.
    std::ifstream endsFile(history.EndsFile());
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    const std::string ends((std::istreambuf_iterator<char>(endsFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ends.find(Named(dir, 2).filename().string()), std::string::npos);
    EXPECT_NE(ends.find(Named(dir, 3).filename().string()), std::string::npos);
}

TEST(RunHistoryTest, EndsLevelsAndTotalsPerHero) {
    TempDir root;
    const std::filesystem::path dir = root.Path() / "history";
    const RunHistory history(dir);
    // Two bosses killed: two offers answered, level 3.
    Write(Named(dir, 1), RunOf(1, 400, {Command::Tap({1, 0}), Command::Offer(2), Command::Tap({1, 1}),
                                             Command::OfferClose(), Command::Tap({0, 1})})
                                    .ToJson());
    history.File(Named(dir, 1), eRunEnd::Prepare);
    Write(Named(dir, 2), RunOf(1, 100, {Command::Tap({1, 0}), Command::Retry()}).ToJson());
    // Filed before ends were noted (a run given up at start-up): the retry shows in its commands.
    Write(Named(dir, 3), RunOf(3, 50).ToJson());
    // Overwrites the note made for run 1 above, which is why its end is unknown at the first load.
    Write(history.EndsFile(), "not an object");

    LogCapture log;
    auto entries = history.Load();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].end, eRunEnd::Unknown) << "a damaged ends file loses the notes, not the runs";
    // Filing again works although the ends file was damaged: the note is back at the next load.
    history.File(Named(dir, 1), eRunEnd::Prepare);
    entries = history.Load();
    // Newest first, these are runs 3, 2 and 1. Run 3 has neither a note nor a telling command, run
    // 2 has its end from its closing retry, and run 1 from the note.
    EXPECT_EQ(entries[0].end, eRunEnd::Unknown);
    EXPECT_EQ(entries[1].end, eRunEnd::Retry);
    EXPECT_EQ(entries[2].end, eRunEnd::Prepare);
    // The level is one more than the number of offers answered, and closing an offer counts as an
    // answer: one Offer and one OfferClose give 3.
    EXPECT_EQ(entries[2].level, 3);
    EXPECT_EQ(entries[1].level, 1);

    const auto totals = RunHistory::Totals(entries);
    ASSERT_EQ(totals.size(), 2u);
    // Hero 1 comes first although the newest run is hero 3's, so the totals do not follow the
    // order of the entries. The 50 turns are 40 from the first run and 10 from the second.
    EXPECT_EQ(totals[0].hero, 1);
    EXPECT_EQ(totals[0].runs, 2);
    EXPECT_EQ(totals[0].bestScore, 400);
    EXPECT_EQ(totals[0].bestLevel, 3);
    EXPECT_EQ(totals[0].turns, 50);
    EXPECT_EQ(totals[1].hero, 3);
}

}  // namespace

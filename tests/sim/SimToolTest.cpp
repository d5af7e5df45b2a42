/*
 * Drives the simulator's command line from the outside: arguments go in, and the exit code,
 * printed output and written files are checked. RunTool calls the tool's main function in this
 * process and catches its error text; RunBinary starts the built executable through a shell and
 * keeps only the exit code and standard output. Most tests chain commands over a temporary folder:
 * a run or scenario writes logs there, and a replay or a direct load then reads them. Some tests
 * change one recorded value in between to see that the replay check notices.
 */
#include "sim/SimTool.h"

#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "command/StateHash.h"
#include "engine/ResourceStore.h"
#include "sim/BalanceReport.h"
#include "sim/Bots.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

// After RunBinary, err is always empty, because the shell throws standard error away.
struct Ran {
    int code = 0;
    std::string out;
    std::string err;
};

Ran RunTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = SimTool::Main(args, out, err);
    return {code, out.str(), err.str()};
}

// Runs the real executable; returns its exit code and standard output.
Ran RunBinary(const std::string& args) {
    Ran ran;
    // The arguments go to the shell as one unquoted string, so spaces separate them and a path
    // with a space in it would be split.
    FILE* pipe = ::popen((std::string(TAPCRAWL_SIM_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start " << TAPCRAWL_SIM_BINARY;
        return ran;
    }
    std::array<char, 4096> buffer{};
    // Reads until the program closes its output. Closing the pipe earlier could cut off a program
    // that is still writing.
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        ran.out.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code. A program ended by a signal has no exit code
    // and becomes -1, which matches none of the codes the tests expect.
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the tool opens the file.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

}  // namespace

TEST(SimToolTest, BadInputIsNamedWithANonZeroExit) {
    TempDir dir;
    const auto offBoard = dir.Path() / "off.json";
    Write(offBoard, R"({"steps": [{"tap": [2, 3]}, {"tap": [4, 0]}]})");
    const auto broken = dir.Path() / "broken.json";
    Write(broken, "{\"steps\": [");
    const auto missing = (dir.Path() / "missing.json").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // The two codes part the faults: kUsage is for arguments that are wrong in themselves, kFailed
    // for well-formed arguments whose file, hero or output path turns out not to work. Hero 42 is
    // a proper number and fails with kFailed; the word every is not a number and counts as usage.
    const std::vector<Case> cases = {
        {{}, SimTool::kUsage, "tapcrawl-sim: no command given\n"},
        {{"fly"}, SimTool::kUsage, "tapcrawl-sim: unknown command \"fly\"\n"},
        {{"scenario"}, SimTool::kUsage, "tapcrawl-sim: scenario takes one scenario file\n"},
        {{"scenario", missing}, SimTool::kFailed, "tapcrawl-sim: cannot read " + missing + "\n"},
        {{"scenario", broken.string()}, SimTool::kFailed,
         "tapcrawl-sim: " + broken.string() + ": a scenario is a JSON object\n"},
        {{"scenario", offBoard.string()}, SimTool::kFailed,
         "tapcrawl-sim: " + offBoard.string() + ": steps[1] {\"tap\":[4,0]}: cell [4, 0] is off the 4 by 4 board\n"},
        {{"replay", missing}, SimTool::kFailed, "tapcrawl-sim: cannot read " + missing + "\n"},
        {{"replay", broken.string()}, SimTool::kFailed, "tapcrawl-sim: " + broken.string() + ": not a JSON object\n"},
        {{"run"}, SimTool::kUsage, "tapcrawl-sim: run needs --runs N\n"},
        {{"run", "--runs", "0"}, SimTool::kUsage, "tapcrawl-sim: --runs needs a whole number from 1, got 0\n"},
        {{"run", "--runs", "2", "--seed", "x"}, SimTool::kUsage, "tapcrawl-sim: --seed needs a whole number from 0, got x\n"},
        {{"run", "--runs", "2", "--bot", "clever"}, SimTool::kUsage,
         "tapcrawl-sim: no bot is called \"clever\" (the bots are random, greedy)\n"},
        {{"run", "--runs", "2", "--fast"}, SimTool::kUsage, "tapcrawl-sim: unknown option --fast\n"},
        {{"run", "--runs"}, SimTool::kUsage, "tapcrawl-sim: --runs needs a value\n"},
        {{"run", "--runs", "1", "--hero", "42"}, SimTool::kFailed, "tapcrawl-sim: no hero has the id 42\n"},
        {{"run", "--runs", "1", "--hero", "every"}, SimTool::kUsage,
         "tapcrawl-sim: --hero needs a whole number from 1, got every\n"},
        {{"run", "--runs", "1", "--report", (dir.Path() / "no" / "r.html").string()}, SimTool::kFailed,
         "tapcrawl-sim: cannot write " + (dir.Path() / "no" / "r.html").string() + "\n"},
    };
    for (const Case& test : cases) {
        const Ran ran = RunTool(test.args);
        EXPECT_EQ(ran.code, test.code) << ran.err;
        // Usage errors add the usage lines after the message.
        EXPECT_EQ(ran.err.substr(0, test.message.size()), test.message);
    }
    // The steps before a refused one are still printed.
    const std::string printed = RunTool({"scenario", offBoard.string()}).out;
    // Only one step was applied, yet two lines are printed: the output starts with a report from
    // before the first step.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2);
}

// --help names the bots --bot takes, and each of them plays a run.
TEST(SimToolTest, HelpNamesEveryBotAndEachPlays) {
    const Ran help = RunTool({"--help"});
    ASSERT_EQ(help.code, 0);
    const auto line = help.out.find("bots for --bot: ");
    ASSERT_NE(line, std::string::npos) << help.out;
    for (const std::string& bot : Bots::Names()) {
        // The search starts at the bots line, so a bot's name earlier in the help text does not
        // count.
        EXPECT_NE(help.out.find(bot, line), std::string::npos) << bot;
        const Ran run = RunTool({"run", "--runs", "1", "--seed", "4", "--bot", bot});
        EXPECT_EQ(run.code, 0) << bot << ": " << run.err;
    }
}

TEST(SimToolTest, ScenarioPrintsOneObjectPerStep) {
    const Ran ran = RunTool({"scenario", std::string(TAPCRAWL_SIM_SCENARIOS) + "/gold.json"});
    ASSERT_EQ(ran.code, 0) << ran.err;
    std::istringstream lines(ran.out);
    std::vector<nlohmann::json> reports;
    for (std::string line; std::getline(lines, line);) {
        // Each line must be a complete JSON object by itself, or parse throws and the test fails.
        reports.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2]["step"], 2);
    EXPECT_EQ(reports[2]["command"], (nlohmann::json{{"tap", {3, 3}}}));
    EXPECT_EQ(reports[2]["gold"], 7);
}

TEST(SimToolTest, GreedyRunsKeptInTheLogFolderAllReplayClean) {
    TempDir dir;
    // The real executable is used so that splitting 12 runs over 3 jobs is tested as it is
    // shipped. The whole output is parsed as one value below, so nothing but the summary may reach
    // standard output.
    const Ran run = RunBinary("run --runs 12 --seed 100 --bot greedy --jobs 3 --log-dir " + dir.Path().string());
    ASSERT_EQ(run.code, 0);
    const auto summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["runs"], 12);
    int levels = 0;
    for (const auto& [level, count] : summary["levels"].items()) {
        levels += count.get<int>();
    }
    // Each run is counted under exactly one level, so the counts add up to the number of runs.
    EXPECT_EQ(levels, 12);
    int logs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++logs;
        // Each file in the folder is taken for a log, so a stray file left there by the run would
        // fail the replay or the count below.
        const Ran replay = RunBinary("replay --check " + entry.path().string());
        EXPECT_EQ(replay.code, 0) << entry.path();
        EXPECT_EQ(nlohmann::json::parse(replay.out)["matches"], true);
    }
    EXPECT_EQ(logs, 12);
}

// Every hero on the same seeds, and one page for designers that needs nothing from elsewhere.
TEST(SimToolTest, AReportOnEveryHeroIsOneSelfContainedPageNamingItsSeedAndContent) {
    TempDir dir;
    const auto page = dir.Path() / "balance.html";
    const Ran run = RunTool({"run", "--runs", "3", "--seed", "40", "--hero", "all", "--report", page.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<int> heroes;
    for (std::string line; std::getline(lines, line);) {
        const auto summary = nlohmann::json::parse(line);
        EXPECT_EQ(summary["seed"], 40);
        EXPECT_EQ(summary["runs"], 3);
        heroes.push_back(summary["hero"].get<int>());
    }
    // One summary line per hero, in order of id, all with the same seed and number of runs.
    EXPECT_EQ(heroes, (std::vector<int>{1, 2, 3, 4, 5}));

    std::ifstream in(page);
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string content = ContentHash::Of(ResourceStore::DefaultRoot());
    EXPECT_NE(html.find("<title>Tapcrawl balance: seed 40, content " + content + "</title>"), std::string::npos);
    for (const char* section : {"Levels reached", "Score distribution", "Turns per level",
                                "What ended the runs, by level"}) {
        EXPECT_NE(html.find(std::string("<h2>") + section + "</h2>"), std::string::npos) << section;
    }
    // Four charts, the last one once per hero.
    std::size_t charts = 0;
    // Counts the opening svg tags; each search starts one character past the last hit, so no tag
    // is counted twice.
    for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) {
        ++charts;
    }
    // With five heroes that makes 3 + 5 = 8 charts.
    EXPECT_EQ(charts, 3u + heroes.size());
    // The strings below are the usual ways for a page to load or link to something outside itself,
    // so none may occur, not even in plain text.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("@import"), std::string::npos);
    EXPECT_EQ(html.find("url("), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("href="), std::string::npos);
}

// Every hero plays the same seeds: each hero's logs are kept apart, none written over.
TEST(SimToolTest, EveryHerosRunsKeepTheirOwnLogs) {
    TempDir dir;
    // Two runs from seed 7 use seeds 7 and 8, which gives the file names looked for below.
    ASSERT_EQ(RunBinary("run --runs 2 --seed 7 --hero all --log-dir " + dir.Path().string()).code, 0);
    std::string error;
    const auto heroes = BalanceReport::Heroes(ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(heroes) << error;
    // With a single hero there would be no other logs to overwrite, and the test would show
    // nothing.
    ASSERT_GT(heroes->size(), 1u);
    for (const BalanceReport::Hero& hero : *heroes) {
        for (const char* name : {"run-7.json", "run-8.json"}) {
            const auto log = CommandLog::Load(dir.Path() / ("hero-" + std::to_string(hero.id)) / name, error);
            ASSERT_TRUE(log) << error;
            // The folder name alone is not enough: the hero stored in the log shows that the file
            // holds that hero's run.
            EXPECT_EQ(log->hero, hero.id);
        }
    }
}

TEST(SimToolTest, ReplayCheckFailsWhenTheRecordedFiguresDiffer) {
    TempDir dir;
    ASSERT_EQ(RunBinary("run --runs 1 --seed 7 --log-dir " + dir.Path().string()).code, 0);
    // A run for one hero puts its logs straight into the folder, without the hero folders that
    // --hero all adds.
    const auto file = dir.Path() / "run-7.json";
    std::string error;
    auto log = CommandLog::Load(file, error);
    ASSERT_TRUE(log) << error;
    // One turn too many in the recorded end; the commands and hashes stay as played, so only the
    // final figures can disagree.
    log->finalTurn += 1;
    ASSERT_TRUE(log->Save(file, error)) << error;
    // Without --check a replay that differs still exits with 0; the option is what turns a
    // mismatch into a failure.
    EXPECT_EQ(RunBinary("replay " + file.string()).code, 0);
    EXPECT_EQ(RunBinary("replay --check " + file.string()).code, SimTool::kFailed);
}

TEST(SimToolTest, ReplayCheckNamesTheFirstCommandWhoseStateHashDiffers) {
    TempDir dir;
    ASSERT_EQ(RunTool({"run", "--runs", "1", "--seed", "7", "--log-dir", dir.Path().string()}).code, 0);
    const auto file = dir.Path() / "run-7.json";
    std::string error;
    auto log = CommandLog::Load(file, error);
    ASSERT_TRUE(log) << error;
    ASSERT_GT(log->hashes.size(), 5u);
    ASSERT_TRUE(log->hashes[4]);
    // This is the hash the replay will compute. Flipping its lowest bit in the log makes a value
    // that is certain to differ.
    const std::uint64_t kept = *log->hashes[4];
    *log->hashes[4] ^= 1u;
    ASSERT_TRUE(log->Save(file, error)) << error;

    const Ran ran = RunTool({"replay", "--check", file.string()});
    EXPECT_EQ(ran.code, SimTool::kFailed);
    EXPECT_EQ(ran.err, "tapcrawl-sim: " + file.string() + ": the replay parts from the recording at commands[4] " +
                           log->commands[4].ToJson().dump() + ": the state hash is " + StateHash::ToText(kept) +
                           ", the log has " + StateHash::ToText(kept ^ 1u) + "\n");
    const auto report = nlohmann::json::parse(ran.out);
    // Hashes 0 to 3 agree and are counted. The replay stops after playing command 4, the fifth, so
    // it reports 4 hashes checked and 5 commands.
    EXPECT_EQ(report["hashes_checked"], 4);
    EXPECT_EQ(report["commands"], 5);
    EXPECT_EQ(report["matches"], false);
}

TEST(SimToolTest, AScenarioLogReplaysOnTheScenariosCardsToTheFinalStateWritten) {
    TempDir dir;
    const std::string scenario = std::string(TAPCRAWL_SIM_SCENARIOS) + "/fight.json";
    const auto log = dir.Path() / "fight.json";
    const auto final = dir.Path() / "fight.end.json";
    // The scenario names the content it plays on.
    const std::string content = std::string(TAPCRAWL_SIM_SCENARIOS) + "/../../fixtures/sim/content";
    // The log keeps the commands but not the cards the scenario laid out, so a replay has to be
    // given them with --board.
    ASSERT_EQ(RunTool({"scenario", scenario, "--log", log.string()}).code, 0);
    // Without the scenario's cards the run plays otherwise.
    EXPECT_EQ(RunTool({"replay", "--check", log.string(), "--content", content}).code, SimTool::kFailed);
    const Ran ran = RunTool({"replay", "--check", log.string(), "--content", content, "--board", scenario, "--final",
                             final.string()});
    ASSERT_EQ(ran.code, 0) << ran.err;
    const auto report = nlohmann::json::parse(ran.out);
    std::string error;
    // As many hashes checked as there are commands means the replay agreed after each step and not
    // only at the end.
    EXPECT_EQ(report["hashes_checked"], CommandLog::Load(log, error)->commands.size());
    const auto written = nlohmann::json::parse(std::ifstream(final));
    // The final state file and the printed report come from the same replay, so their counters
    // must agree.
    EXPECT_EQ(written["counters"]["kill"], report["kill"]);
    EXPECT_EQ(written["counters"]["turn"], report["turn"]);
    // The state hash is a 64-bit number, and its text always fills 16 characters.
    EXPECT_EQ(written["hash"].get<std::string>().size(), 16u);
}

/*
 * Runs the built game as a child process and checks its exit code and printed output; the option
 * parser is also called directly, inside the test process. Tests that need broken tables damage a
 * temporary copy of the content and pass that folder on the command line, so the shipped files
 * stay as they are. Runs that play frames get a data folder of their own and a frame limit, which
 * keeps them apart and lets them end by themselves.
 */
#include "support/TestWorld.h"

#include "app/lib/AppOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// The code stays -1 when the process could not be started or did not exit normally, so such a run
// never looks like a success.
struct ProcessRun {
    int exitCode = -1;
    std::string output;
};

// Runs the game's executable and collects what it prints.
ProcessRun RunTapcrawl(const std::string& arguments) {
    ProcessRun run;
    // The dummy drivers let SDL run without a screen or a sound device, and 2>&1 puts errors into
    // the same text as normal output. The shell splits the arguments at spaces, so a path passed
    // in them must contain none.
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(TAPCRAWL_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    std::size_t count = 0;
    // Reads to the end of the output before pclose waits for the process; a child blocked on a
    // full pipe would otherwise never finish.
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, count);
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code is unpacked, and only
    // after a normal exit.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A copy of the shipped content whose file `name` is replaced with `edit(text)`.
class ContentCopy {
public:
    ContentCopy() {
        std::filesystem::copy(ResourceStore::DefaultRoot(), m_dir.Path() / "assets",
                              std::filesystem::copy_options::recursive);
    }
    std::filesystem::path Root() const { return m_dir.Path() / "assets"; }
    void Edit(const std::string& name, const std::function<std::string(std::string)>& edit) {
        const auto file = Root() / "Json" / name;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        // Opening for writing empties the file, so its text has to be in memory by now. The
        // temporary stream closes at the end of the statement, which puts the whole text on disk
        // before a process is started on it.
        std::ofstream(file) << edit(text.str());
    }

private:
    TempDir m_dir;
};

// Changes the first match only: with pattern "hp": *[0-9]+ a table holding hp 9 and then hp 4
// becomes hp 0 and hp 4. Text without a match comes back unchanged.
std::string ReplaceFirst(std::string text, const std::string& pattern, const std::string& replacement) {
    return std::regex_replace(text, std::regex(pattern), replacement, std::regex_constants::format_first_only);
}

TEST(CommandLineTest, ShippedContentChecksClean) {
    const ProcessRun run = RunTapcrawl("--check-content");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Valid Check Trash"), std::string::npos);
    EXPECT_NE(run.output.find("Content check passed"), std::string::npos);
}

TEST(CommandLineTest, BrokenContentIsNamedAndFails) {
    struct Case {
        const char* what;
        const char* file;
        std::function<std::string(std::string)> edit;
        std::vector<std::string> mustMention;
    };
    // Each case breaks a later stage: half a file is no longer JSON, "lots" is valid JSON of the
    // wrong type, and hp 0 has the right type but an unacceptable value.
    const std::vector<Case> cases = {
        {"a table that does not parse", "Monsters.json",
         [](std::string text) { return text.substr(0, text.size() / 2); },
         {"- Json Json/Monsters error : ", "line"}},
        {"a wrong-typed value", "Weapons.json",
         [](std::string text) { return ReplaceFirst(text, R"("damage": *[0-9]+)", R"("damage": "lots")"); },
         {"- Json Json/Weapons error : ", "damage", "line"}},
        {"an invalid record", "Monsters.json",
         [](std::string text) { return ReplaceFirst(text, R"("hp": *[0-9]+)", R"("hp": 0)"); },
         {"Json/Monsters", "hp"}},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so that the damage of one case does not reach the next.
        ContentCopy content;
        content.Edit(c.file, c.edit);
        const ProcessRun run = RunTapcrawl("--check-content " + content.Root().string());
        EXPECT_NE(run.exitCode, 0) << c.what << "\n" << run.output;
        for (const std::string& text : c.mustMention) {
            EXPECT_NE(run.output.find(text), std::string::npos) << c.what << ": no \"" << text << "\" in\n" << run.output;
        }
    }
}

TEST(CommandLineTest, HeadlessStartUpPrintsItsLogThroughTheMusic) {
    TempDir data;
    const ProcessRun run = RunTapcrawl("--headless --frames 3 --seed 11 --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // rfind from position 0 matches only at the very start, so the seed must be the first thing
    // printed.
    EXPECT_EQ(run.output.rfind("Random seed 11\n", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("Singleton Initialize\n"), std::string::npos);
    const auto gameData = run.output.find("Init GameData\n");
    const auto sound = run.output.find("Init Sound\n");
    // npos is the largest position, so a missing sound line would pass the comparison below; a
    // missing game data line fails it without help.
    ASSERT_NE(sound, std::string::npos);
    EXPECT_LT(gameData, sound);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "player.sqlite"));
}

// The start-up lines of a run's output: the steps and the tables, in order.
std::vector<std::string> StartUpLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // No line can start with two of these, so each is kept at most once. Other lines, such as
        // the random seed, may differ between runs and are dropped.
        for (const char* start : {"Init ", "Json/", "- Json ", "Valid Check "}) {
            if (line.rfind(start, 0) == 0) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// The window starts on the splash screen with the tables up to the texts and
// loads the others once its first frame is shown; its start-up is still the
// one the headless game runs in one go: the same lines in the same order,
// ending at the same broken table.
TEST(CommandLineTest, TheSplashStartLoadsTheTablesAsOneLoadDoes) {
    struct Case {
        const char* what;
        const char* file;
        std::function<std::string(std::string)> edit;
    };
    const auto cut = [](std::string text) { return text.substr(0, text.size() / 2); };
    const std::vector<Case> cases = {
        {"the shipped content", nullptr, nullptr},
        {"a broken text table", "Texts_ENG.json", cut},
        {"a broken table after the texts", "Monsters.json", cut},
    };
    for (const Case& c : cases) {
        ContentCopy content;
        // The first case has no file and an empty edit, which would throw if called; its copy
        // stays as shipped.
        if (c.file) {
            content.Edit(c.file, c.edit);
        }
        // Separate folders, so that the second run does not start from the player data the first
        // one left.
        TempDir windowData;
        TempDir headlessData;
        const std::string common = " --offline --content " + content.Root().string();
        const ProcessRun window = RunTapcrawl("--frames 2" + common + " --data-dir " + windowData.Path().string());
        const ProcessRun headless =
            RunTapcrawl("--headless --frames 2" + common + " --data-dir " + headlessData.Path().string());
        const std::vector<std::string> lines = StartUpLines(window.output);
        EXPECT_EQ(lines, StartUpLines(headless.output)) << c.what << "\n" << window.output;
        // Equal lists alone would also pass if both runs stopped early or printed nothing. The
        // sound step is reached only when every table loads, so it must appear for the intact
        // content and be absent for both broken ones.
        const bool complete = std::find(lines.begin(), lines.end(), "Init Sound") != lines.end();
        EXPECT_EQ(complete, c.file == nullptr) << c.what << "\n" << window.output;
    }
}

TEST(CommandLineTest, BadOptionsGetAClearMessage) {
    AppOptions options;
    EXPECT_EQ(AppOptions::Parse({"--frames"}, options), "--frames needs a number of frames (0 or more)");
    EXPECT_EQ(AppOptions::Parse({"--frames", "ten"}, options), "--frames needs a number of frames (0 or more)");
    EXPECT_EQ(AppOptions::Parse({"--seed", "-3"}, options), "--seed needs a non-negative integer");
    EXPECT_EQ(AppOptions::Parse({"--wat"}, options), "unknown option --wat");
    // A run id goes into a request path: only the letters the service's ids are made of.
    for (const char* id : {"", "../v1/db", "a b", "r%2F1"}) {
        EXPECT_EQ(AppOptions::Parse({"--watch-run", id}, options),
                  "--watch-run needs a run id (letters, digits, '-' and '_')")
            << id;
    }
    EXPECT_EQ(AppOptions::Parse({"--watch", "run.json", "--watch-run", "r1"}, options),
              "--watch and --watch-run each open a watch: give one of them");
    // A new object, so that nothing left by the failed parses above can show up in the fields
    // checked here.
    AppOptions good;
    // --check-content takes an optional folder; followed by --seed it gets none, and --seed is
    // still read as an option.
    EXPECT_EQ(AppOptions::Parse({"--headless", "--frames", "5", "--check-content", "--seed", "9"}, good), std::nullopt);
    EXPECT_TRUE(good.headless);
    EXPECT_EQ(good.frames, 5);
    EXPECT_TRUE(good.checkContent);
    EXPECT_TRUE(good.checkContentDir.empty());
    EXPECT_EQ(good.seed, 9u);
    EXPECT_EQ(AppOptions::Parse({"--watch-run", "c4fc575d_dca5-b2"}, good), std::nullopt);
    EXPECT_EQ(good.watchRun, "c4fc575d_dca5-b2");

    const ProcessRun run = RunTapcrawl("--check-content /nonexistent/folder");
    // Asks for exactly 2, since a mere non-zero check would also accept the -1 of a run that never
    // started.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("/nonexistent/folder holds no Json folder"), std::string::npos);
}

}  // namespace

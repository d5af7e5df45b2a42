/*
 * Starts the built game as a child process and judges it by its exit code, its printed text and
 * the files it writes; the font and clipboard tests run SDL inside the test process instead. Both
 * process helpers call UseHeadlessSdl before they start the child and pass the arguments through a
 * shell as one unquoted string. In these tests 0 means the game ran and 2 means it refused its
 * options or the log it was given.
 */
#include "SdlFixture.h"

#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "platform/sdl/FontCache.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>
#include <sys/wait.h>
#include <string>

namespace {

// std::system returns a wait status, not an exit code, so it has to be decoded. A status that is
// no normal exit becomes -1, which matches none of the codes the tests expect.
int RunTapcrawl(const std::string& arguments) {
    UseHeadlessSdl();
    const std::string command = std::string(TAPCRAWL_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowCommandTest, FramesAndScreenshotSaveTheLastFrameInEitherLanguage) {
    for (const char* language : {"ENG", "KOR"}) {
        const auto file = SdlFixture::ScreenshotFile(std::string("command-") + language + ".png");
        // A picture left by an earlier run would let the load below succeed even if this run saved
        // nothing.
        std::filesystem::remove(file);
        ASSERT_EQ(RunTapcrawl("--frames 30 --size 540x960 --seed 3 --lang " + std::string(language) +
                              " --screenshot " + file.string()),
                  0);
        SDL_Surface* shot = IMG_Load(file.string().c_str());
        ASSERT_NE(shot, nullptr) << language << ": " << IMG_GetError();
        EXPECT_EQ(shot->w, 540);
        EXPECT_EQ(shot->h, 960);
        SDL_FreeSurface(shot);
    }
}

TEST(WindowCommandTest, BadWindowOptionsAreRefusedWithoutAWindow) {
    // A screenshot is asked for without --frames here, and together with --headless in the next
    // line.
    EXPECT_EQ(RunTapcrawl("--screenshot x.png"), 2);
    EXPECT_EQ(RunTapcrawl("--frames 1 --headless --screenshot x.png"), 2);
    EXPECT_EQ(RunTapcrawl("--lang FRA"), 2);
    EXPECT_EQ(RunTapcrawl("--size 0x5"), 2);
    EXPECT_EQ(RunTapcrawl("--frames 1 --scene NoSuchScreen"), 2);
}

// --watch opens the game on a run log of this content; a log it cannot
// read, or one played on other content, is refused before a window opens.
TEST(WindowCommandTest, WatchOpensOnARunLogAndRefusesOneItCannotReplay) {
    TempDir dir;
    CommandLog log;
    log.content = ContentHash::Of(ResourceStore::DefaultRoot());
    log.seed = 5;
    log.commands = {Command::Tap({1, 0}), Command::Tap({2, 0})};
    std::string error;
    ASSERT_TRUE(log.Save(dir.Path() / "run.json", error)) << error;
    // Only the content hash changes between the two logs, so a refusal of other.json cannot come
    // from its seed or commands.
    log.content = "0000";
    ASSERT_TRUE(log.Save(dir.Path() / "other.json", error)) << error;
    // The unnamed stream closes at the end of this statement, so the child finds the text on disk.
    std::ofstream(dir.Path() / "broken.json") << "{";
    const auto shot = SdlFixture::ScreenshotFile("command-watch.png");
    EXPECT_EQ(RunTapcrawl("--frames 60 --data-dir " + dir.Path().string() + " --offline --watch " +
                          (dir.Path() / "run.json").string() + " --screenshot " + shot.string()),
              0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "runs" / "current.json")) << "a watch records nothing";
    EXPECT_EQ(RunTapcrawl("--frames 2 --watch " + (dir.Path() / "other.json").string()), 2);
    EXPECT_EQ(RunTapcrawl("--frames 2 --watch " + (dir.Path() / "broken.json").string()), 2);
    EXPECT_EQ(RunTapcrawl("--frames 2 --watch " + (dir.Path() / "missing.json").string()), 2);
}

// What the game prints for `arguments`.
std::string TapcrawlOutput(const std::string& arguments) {
    UseHeadlessSdl();
    std::string output;
    // If popen fails the result is an empty string, in which the caller's search for its marker
    // then fails.
    if (FILE* pipe = popen((std::string(TAPCRAWL_BINARY) + " " + arguments + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, count);
        }
        pclose(pipe);
    }
    return output;
}

// --help names the screens --scene takes, and each of them opens.
TEST(WindowCommandTest, EveryScreenTheHelpNamesOpens) {
    const std::string help = TapcrawlOutput("--help");
    const std::string marker = "screens for --scene: ";
    const auto at = help.find(marker);
    ASSERT_NE(at, std::string::npos) << help;
    // Cuts from the end of the marker to the end of its line: a marker of 21 characters at 50 and
    // a newline at 100 give substr(71, 29).
    std::istringstream list(help.substr(at + marker.size(), help.find('\n', at) - at - marker.size()));
    std::vector<std::string> screens;
    for (std::string name; std::getline(list, name, ',');) {
        // Splitting at commas leaves the space after each comma on the next name, which would
        // break the --scene argument.
        screens.push_back(name.substr(name.find_first_not_of(' ')));
    }
    // The loop below would pass on a list cut short, so the count is pinned as well.
    EXPECT_EQ(screens.size(), 8u) << help;
    for (const std::string& screen : screens) {
        EXPECT_EQ(RunTapcrawl("--frames 2 --scene " + screen), 0) << screen;
    }
}

TEST(FontTest, BothWeightsDrawEveryHangulSyllableAndLatin) {
    UseHeadlessSdl();
    ASSERT_EQ(TTF_Init(), 0);
    {
        // The inner block ends the cache's life before TTF_Quit, since SDL_ttf fonts must be
        // closed while the library is still initialised.
        FontCache fonts(ResourceStore::DefaultRoot() / "Fonts");
        for (bool bold : {false, true}) {
            TTF_Font* font = fonts.Get(24, bold);
            ASSERT_NE(font, nullptr) << TTF_GetError();
            int missing = 0;
            // Misses among the 11172 syllables are counted, so a font without them gives one
            // failure and not thousands.
            for (Uint32 syllable = 0xAC00; syllable <= 0xD7A3; ++syllable) {
                missing += TTF_GlyphIsProvided32(font, syllable) ? 0 : 1;
            }
            EXPECT_EQ(missing, 0) << (bold ? "bold" : "regular");
            for (Uint32 latin = 0x20; latin < 0x7F; ++latin) {
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, latin)) << latin;
            }
        }
    }
    TTF_Quit();
}

TEST(ClipboardTest, SharedTextReachesTheSystemClipboard) {
    SdlFixture f;
    f.platform->SetClipboardText("I reached level 3");
    // SDL hands out a copy that the caller owns and must release with SDL_free.
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "I reached level 3");
    SDL_free(text);
}

}  // namespace

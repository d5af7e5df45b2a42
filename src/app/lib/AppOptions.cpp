/*
 * Turns the command line into an AppOptions value and builds the usage text that explains it.
 * Parse walks the arguments once from left to right, fills the caller's object as it goes, and
 * returns an error message, or nullopt when everything was accepted. Small checks for numbers,
 * sizes, addresses and run ids decide whether an option's value will do. Rules that tie two
 * options together wait until the walk is over, so they hold in whatever order the options came.
 */
#include "app/lib/AppOptions.h"

#include "app/lib/WindowRunner.h"
#include "scenes/GameScenes.h"

#include <cctype>
#include <charconv>

namespace {

// Accepts the text only if the number fills all of it: "12" passes, while "", " 12" and "12x"
// fail, as does a value too large for T. "12x" still stores 12 in out before the end test fails,
// so out counts only on true.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "720x1280" gives 720 and 1280, and "720x1280x2" fails because
    // "1280x2" is no number.
    const auto x = text.find('x');
    // The npos test must come first: npos + 1 wraps to 0, and a plain "720" would otherwise read
    // as 720x720.
    return x != std::string::npos && ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

std::string AppOptions::ScreenNames() {
    std::string screens;
    for (const char* name : GameScenes::Names) {
        // Every name brings its own comma, and the play screen added last closes the list without
        // one.
        screens += std::string(name) + ", ";
    }
    return screens + WindowRunner::kPlayScreen;
}

std::string AppOptions::Usage() {
    return "usage: tapcrawl [--frames N [--screenshot FILE.png]] [--scene NAME] [--lang ENG|KOR] [--size WxH]\n"
           "                [--watch RUN.json | --watch-run ID] [--seed N] [--content DIR] [--data-dir DIR] [--embedded | --server URL | --offline]\n"
           "       tapcrawl --headless [--frames N] [--seed N] [--content DIR] [--data-dir DIR]\n"
           "                [--embedded | --server URL | --offline]\n"
           "       tapcrawl --check-content [DIR]\n"
           "screens for --scene: " + ScreenNames() + "\n"
           "  (the app starts on " + GameScenes::Names.front() + "; " + WindowRunner::kPlayScreen +
           " is the board alone, without the screens around it)\n";
}

bool AppOptions::IsServerUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) {
            return true;
        }
    }
    return false;
}

bool AppOptions::IsRunId(const std::string& id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (const char c : id) {
        // The cast keeps bytes above 127 from reaching isalnum as negative values, which is
        // undefined where char is signed.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

// Options not given leave their fields in out untouched, and a repeated one overwrites the earlier
// value. On an error, out keeps what was read before it.
std::optional<std::string> AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Guards each read of args[i + 1]; the conditions below test it first.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--frames") {
            int frames = 0;
            // The type is signed, so "-5" parses and needs its own test; the unsigned seed below
            // refuses a minus while parsing.
            if (!hasValue || !ParseNumber(args[i + 1], frames) || frames < 0) {
                return "--frames needs a number of frames (0 or more)";
            }
            out.frames = frames;
            ++i;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!hasValue || !ParseNumber(args[i + 1], seed)) {
                return "--seed needs a non-negative integer";
            }
            out.seed = seed;
            ++i;
        } else if (arg == "--content") {
            if (!hasValue) {
                return "--content needs a folder";
            }
            out.contentDir = args[++i];
        } else if (arg == "--data-dir") {
            if (!hasValue) {
                return "--data-dir needs a folder";
            }
            out.dataDir = args[++i];
        } else if (arg == "--embedded" || arg == "--offline") {
            // Shares one field with --server, so the last of the three given decides the mode.
            out.online = arg == "--embedded" ? eOnlineMode::Embedded : eOnlineMode::Offline;
        } else if (arg == "--server") {
            if (!hasValue || !IsServerUrl(args[i + 1])) {
                return "--server needs the server's address, such as http://127.0.0.1:8080";
            }
            out.online = eOnlineMode::Server;
            out.serverUrl = args[++i];
        } else if (arg == "--screenshot") {
            if (!hasValue) {
                return "--screenshot needs a file name";
            }
            out.screenshot = args[++i];
        } else if (arg == "--watch") {
            if (!hasValue || args[i + 1].empty()) {
                return "--watch needs a run log file";
            }
            out.watch = args[++i];
        } else if (arg == "--watch-run") {
            if (!hasValue || !IsRunId(args[i + 1])) {
                return "--watch-run needs a run id (letters, digits, '-' and '_')";
            }
            out.watchRun = args[++i];
        } else if (arg == "--scene") {
            if (!hasValue || args[i + 1].empty()) {
                return "--scene needs a screen name";
            }
            out.scene = args[++i];
        } else if (arg == "--lang") {
            if (!hasValue || (args[i + 1] != "ENG" && args[i + 1] != "KOR")) {
                return "--lang needs ENG or KOR";
            }
            out.language = args[++i];
        } else if (arg == "--size") {
            if (!hasValue || !ParseSize(args[i + 1], out.windowWidth, out.windowHeight)) {
                return "--size needs a window size such as 720x1280";
            }
            ++i;
        } else if (arg == "--check-content") {
            out.checkContent = true;
            // The folder is optional, so a next argument starting with "--" is left for the loop
            // to read as an option.
            if (hasValue && args[i + 1].rfind("--", 0) != 0) {
                out.checkContentDir = args[++i];
            }
        } else {
            return "unknown option " + arg;
        }
    }
    if (!out.screenshot.empty() && !out.frames) {
        return "--screenshot needs --frames N: the frame to save";
    }
    if (!out.screenshot.empty() && out.headless) {
        return "--screenshot needs the window: leave out --headless";
    }
    if (!out.watch.empty() && !out.watchRun.empty()) {
        return "--watch and --watch-run each open a watch: give one of them";
    }
    return std::nullopt;
}

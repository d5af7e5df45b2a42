#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the hosted services come from: the stored setting, the embedded service, a server, or none.
enum class eOnlineMode { Setting, Embedded, Server, Offline };

// The command line of the game.
struct AppOptions {
    bool headless = false;
    std::optional<int> frames;                 // headless: run this many frames, else until start-up is done
    std::optional<std::uint64_t> seed;         // seed of the rule generator, else one from the OS
    std::filesystem::path contentDir;          // resource root; empty: the shipped assets
    std::filesystem::path dataDir;             // player's data folder; empty: the default one
    bool checkContent = false;
    std::filesystem::path checkContentDir;     // --check-content [DIR]
    bool help = false;
    eOnlineMode online = eOnlineMode::Setting;  // --embedded, --server URL, --offline
    std::string serverUrl;
    // Window mode.
    std::filesystem::path screenshot;          // --screenshot FILE: save the last of --frames N frames
    std::string scene;                         // --scene NAME: the first screen; empty: the first that exists
    std::string language;                      // --lang ENG|KOR for this run
    std::filesystem::path watch;               // --watch FILE: open by watching this run log
    std::string watchRun;                      // --watch-run ID: open by watching this ranked run of the service
    int windowWidth = 0;                       // --size WxH in window units; 0: fit the display
    int windowHeight = 0;

    // Parses `args` (without the program name). Returns an error message on bad input.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, AppOptions& out);
    static std::string Usage();
    // The names --scene takes, as a list for the reader.
    static std::string ScreenNames();
    static bool IsServerUrl(const std::string& url);
    // A run id as the service hands them out: 1 to 64 letters, digits, '-' or '_'.
    static bool IsRunId(const std::string& id);
};

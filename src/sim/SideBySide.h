#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Plays new bot runs on the play screen and on the plain rules at once: the
// bot chooses on the play screen, every command goes to both, and the state
// hashes after each command must be alike. The first command where they are
// not is named, with the fields of the state that differ.
class SideBySide {
public:
    struct Options {
        int runs = 1;
        // The first run's seed; the runs take the seeds from it on. Drawn when none is given.
        std::optional<std::uint64_t> seed;
        // Run i plays heroes[i % heroes] with bots[(i / heroes) % bots].
        std::vector<int> heroes{1};
        std::vector<std::string> bots{"greedy", "random"};
        std::filesystem::path content;
    };

    struct Result {
        std::uint64_t seed = 0;
        int runs = 0;
        long long commands = 0;
        // The first divergence; none when every command came out alike.
        std::optional<std::string> divergence;
    };

    // None with `error` set when the content does not load or a run cannot be played.
    static std::optional<Result> Run(const Options& options, std::string& error);
};

#pragma once

#include "command/CommandLog.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

// Plays a run's command log again on a fresh session: the same content, seed
// and hero, then every command, each followed by frames until the stage is
// at rest, as when the run was played.
class Replay {
public:
    struct Result {
        // The final state (StateReport) with the number of commands replayed.
        nlohmann::ordered_json state;
        // The replay ended on the score and turn the log recorded.
        bool matches = false;
        int score = 0;
        int turn = 0;
        // The game time the replay's steps and animations took.
        double seconds = 0.0;
    };

    // None with `error` set when the content differs from the log's (by
    // fingerprint), the session does not start, or a command does not apply.
    static std::optional<Result> Run(const CommandLog& log, const std::filesystem::path& content, std::string& error);
};

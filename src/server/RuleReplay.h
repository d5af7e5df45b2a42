#pragma once

#include "command/CommandLog.h"
#include "rules/RuleContent.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

// Replays a run's command log on the plain rules, in the calling thread:
// the log's seed and hero, then every command; the state after the last
// command the log holds a state hash for must have that hash. It times the
// run by the play screen's animations (AnimationTime). Between commands it looks at its deadline and
// at a flag that stops it.
class RuleReplay {
public:
    struct Budget {
        std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
        // Set when the replay is to stop (the server is stopping); none: never.
        const std::atomic<bool>* stop = nullptr;
    };

    struct Result {
        // False (with `error`) when the hero is unknown, a command does not
        // apply or the last recorded state hash is not met.
        bool replayed = false;
        // The run ended on the log's score and turn.
        bool matches = false;
        int score = 0;
        int turn = 0;
        // The least time the play screen takes to show the commands.
        double seconds = 0.0;
        std::string error;
    };

    // None, with `error` set, when the deadline passed or the stop flag was set before the end.
    static std::optional<Result> Run(const rules::RuleContent& content, const CommandLog& log, const Budget& budget,
                                     std::string& error);
};

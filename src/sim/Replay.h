#pragma once

#include "command/CommandLog.h"
#include "sim/Scenario.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Plays a run's command log again on a fresh session: the same content, seed
// and hero, then every command, each followed by frames until the stage is
// at rest, as when the run was played. Where the log holds the state hash of
// a command, the replay's must be the same; the replay stops at the first
// command where it is not.
class Replay {
public:
    // The first command after which the replay's state is not the recorded one.
    struct Divergence {
        std::size_t index = 0;
        Command command;
        std::uint64_t expected = 0;
        std::uint64_t got = 0;

        // "commands[12] {"tap":[1,2]}: the state hash is …, the log has …".
        std::string Describe() const;
    };

    struct Result {
        // The final state (StateReport) with the number of commands replayed.
        nlohmann::ordered_json state;
        // The whole rule state at the end (StateDump) and its hash.
        nlohmann::ordered_json rules;
        std::uint64_t hash = 0;
        // Set when a state hash differs; the replay ended after that command.
        std::optional<Divergence> divergence;
        // Hashes compared (and alike).
        std::size_t hashesChecked = 0;
        // The replay kept every recorded hash and ended on the score and turn the log recorded.
        bool matches = false;
        int score = 0;
        int turn = 0;
        // The game time the replay's steps and animations took.
        double seconds = 0.0;
    };

    // None with `error` set when the content differs from the log's (by
    // fingerprint), the session does not start, or a command does not apply.
    // `board` replaces cells of the first board as a scenario does, for logs
    // of scenario runs.
    static std::optional<Result> Run(const CommandLog& log, const std::filesystem::path& content, std::string& error,
                                     const std::vector<Scenario::Card>& board = {});
    // The same replay on the plain rules, with no play screen: the content is
    // only read. There is no game time, so `seconds` stays 0.
    static std::optional<Result> OnRules(const CommandLog& log, const std::filesystem::path& content,
                                         std::string& error, const std::vector<Scenario::Card>& board = {});
};

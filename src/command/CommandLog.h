#pragma once

#include "command/Command.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A run as a small versioned JSON document: what it was played with (seed,
// hero, content fingerprint, program version) and every player command in
// order. Seed + content + commands replay the run exactly.
struct CommandLog {
    static constexpr int kVersion = 1;

    std::string program;   // the build's version name
    std::string content;   // ContentHash of the content tables
    std::uint64_t seed = 0;
    int hero = 1;
    std::vector<Command> commands;
    // The run's figures when the log was written, for checking a replay.
    int finalScore = 0;
    int finalTurn = 0;

    std::string ToJson() const;
    static std::optional<CommandLog> FromJson(const std::string& text, std::string& error);
    bool Save(const std::filesystem::path& file, std::string& error) const;
    static std::optional<CommandLog> Load(const std::filesystem::path& file, std::string& error);
};

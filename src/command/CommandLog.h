#pragma once

#include "command/Command.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A run as a small versioned JSON document: what it was played with (seed,
// hero, content fingerprint, program version) and every player command in
// order, each with the state hash (StateHash) the run came to rest on after
// it. Seed + content + commands replay the run exactly; the hashes name the
// first command a replay parts from the recording at. Version 1 logs, from
// before the hashes, are read too. A log of a run that may rank also carries
// its run ticket and the time of every command.
struct CommandLog {
    static constexpr int kVersion = 2;
    static constexpr int kOldestVersion = 1;

    std::string program;   // the build's version name
    std::string content;   // ContentHash of the content tables
    std::uint64_t seed = 0;
    int hero = 1;
    std::vector<Command> commands;
    // hashes[i]: the state hash at rest after commands[i]. A command may
    // have none (an older log, a rest not seen); the list may be shorter.
    std::vector<std::optional<std::uint64_t>> hashes;
    // The run's figures when the log was written, for checking a replay.
    int finalScore = 0;
    int finalTurn = 0;
    // The run ticket the service issued for this run ("ticket"); empty for a
    // run started without one, which replays but does not rank.
    std::string ticket;
    // Per command, the milliseconds since the run began when it was given
    // (each command's "ms"); empty in logs that carry no times.
    std::vector<std::int64_t> commandMs;

    std::optional<std::uint64_t> HashAt(std::size_t index) const {
        return index < hashes.size() ? hashes[index] : std::nullopt;
    }

    std::string ToJson() const;
    static std::optional<CommandLog> FromJson(const std::string& text, std::string& error);
    bool Save(const std::filesystem::path& file, std::string& error) const;
    static std::optional<CommandLog> Load(const std::filesystem::path& file, std::string& error);
};

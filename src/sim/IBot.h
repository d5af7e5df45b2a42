#pragma once

#include "command/Command.h"

#include <cstdint>
#include <string_view>

struct CommandOutcome;
namespace rules {
class Run;
}

// A player that plays whole runs on its own, one command at a time. Its own
// choices draw from its own generator, never from the rules' one.
class IBot {
public:
    virtual ~IBot() = default;
    virtual std::string_view Name() const = 0;
    // A new run starts; `seed` feeds the bot's own draws.
    virtual void Begin(std::uint64_t seed) = 0;
    // The next command for the run, which is not over (a dead hero may still be revived).
    virtual Command Choose(const rules::Run& run) = 0;
    // What became of the command just chosen.
    virtual void Observe(const Command& command, const CommandOutcome& outcome) = 0;
};

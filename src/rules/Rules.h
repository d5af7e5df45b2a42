#pragma once

#include "command/Command.h"
#include "rules/RuleEvent.h"
#include "rules/Run.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rules {

// Why a command cannot be given in the present state: the text key of the
// refusal and the message for a reader. Empty when it can.
struct Refusal {
    std::string_view key;
    std::string message;

    explicit operator bool() const { return !key.empty(); }
};

// The rules of a run as plain functions of its state. Every driver (the
// window's controls, a replay, the simulator, the server's run check) gives
// its commands through ApplyCommand.
class Rules {
public:
    Rules() = delete;

    // Starts `run`: seeds its rule and cosmetic streams from `seed`, as a
    // process seeding does, and deals the first board for hero `hero`. False
    // when no hero has that id.
    static bool Start(Run& run, std::uint64_t seed, int hero);
    // Replaces cards of the board as a scenario sets it up: each cell's card
    // gives way to a new card of the record, in the order given.
    static void PlaceCards(Run& run, const std::vector<std::pair<CellIndex, const DataCard*>>& cards);
    // Why `command` cannot be given now.
    static Refusal Check(const Run& run, const Command& command);
    // Carries out a command Check admits; the events of the step go into `events`, cleared first.
    static void Step(Run& run, const Command& command, RuleEvents& events);
    // Check, then Step when the command is admitted; the refusal otherwise (the run unchanged).
    static Refusal ApplyCommand(Run& run, const Command& command, RuleEvents& events);
};

}  // namespace rules

#include "server/RuleReplay.h"

#include "command/StateHash.h"
#include "rules/Rules.h"
#include "rules/Run.h"
#include "server/AnimationTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace {

std::string CommandText(std::size_t index, const Command& command) {
    return "commands[" + std::to_string(index) + "] " + command.ToJson().dump();
}

}  // namespace

std::optional<RuleReplay::Result> RuleReplay::Run(const rules::RuleContent& content, const CommandLog& log,
                                                  const Budget& budget, std::string& error) {
    Result result;
    rules::Run run(content);
    if (!rules::Rules::Start(run, log.seed, log.hero)) {
        result.error = "no hero has the id " + std::to_string(log.hero);
        return result;
    }
    const std::size_t count = log.commands.size();
    // A run left by Retry ends on the figures it was left with: the log that
    // the retry closes holds those, and the retry itself starts afresh.
    const bool leftByRetry = count > 0 && log.commands.back() == Command::Retry();
    std::optional<std::pair<int, int>> leftWith;
    // Only the last state hash of the log is compared: the hash folds in the
    // whole state and its random streams, so a replay that parted from the
    // recording at any command before does not meet it either.
    std::size_t hashed = std::min(log.hashes.size(), count);
    while (hashed > 0 && !log.hashes[hashed - 1]) {
        --hashed;
    }
    std::int64_t animationMs = 0;
    rules::RuleEvents events;
    for (std::size_t i = 0; i < count; ++i) {
        if (budget.stop && budget.stop->load(std::memory_order_relaxed)) {
            error = "the server is stopping";
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() > budget.deadline) {
            error = "its time ran out after " + std::to_string(i) + " of its " + std::to_string(count) + " commands";
            return std::nullopt;
        }
        const Command& command = log.commands[i];
        if (leftByRetry && i + 1 == count) {
            leftWith = {run.counters.score, run.counters.turn};
        }
        if (const rules::Refusal refusal = rules::Rules::ApplyCommand(run, command, events)) {
            result.error = CommandText(i, command) + ": " + refusal.message;
            return result;
        }
        animationMs += AnimationTime::Milliseconds(events, run);
        if (i + 1 == hashed) {
            const std::uint64_t expected = *log.hashes[i];
            if (const std::uint64_t got = StateHash::Of(run); got != expected) {
                result.error = "the state after " + CommandText(i, command) + " is not the one the log records (" +
                               StateHash::ToText(got) + ", the log has " + StateHash::ToText(expected) + ")";
                return result;
            }
        }
    }
    result.replayed = true;
    result.score = leftWith ? leftWith->first : run.counters.score;
    result.turn = leftWith ? leftWith->second : run.counters.turn;
    result.seconds = static_cast<double>(animationMs) / 1000.0;
    result.matches = result.score == log.finalScore && result.turn == log.finalTurn;
    return result;
}

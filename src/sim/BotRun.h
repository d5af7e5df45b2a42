#pragma once

#include "command/CommandLog.h"
#include "sim/RunResult.h"

#include <cstdint>
#include <optional>
#include <string>

class IBot;
class PlaySession;
namespace rules {
class Run;
class RuleContent;
}  // namespace rules

// One whole run played by a bot on the rules, from the first board until the
// hero is dead with its revive spent. The cause of death is read off the
// phase of the step the hero died in: the command itself before the turn
// advances (the fight, the skip), the turn advance (poison), or the monsters
// striking back after a move.
class BotRun {
public:
    // Commands in a row that leave the turn where it was before the run counts as stuck.
    static constexpr int kIdleLimit = 50;
    static constexpr int kCommandLimit = 20000;

    // None with `error` set when no hero has the id `hero`. `log`, when
    // given, receives the run's commands, each with its state hash, and its
    // figures; its program and content fields stay as the caller set them.
    static std::optional<RunResult> Play(const rules::RuleContent& content, IBot& bot, std::uint64_t seed, int hero,
                                         std::string& error, CommandLog* log = nullptr);
    // The same run, then its commands played on the session's play screen,
    // which ends where the rules ended; `log` receives the session's log.
    static std::optional<RunResult> Play(PlaySession& session, IBot& bot, std::uint64_t seed, int hero,
                                         std::string& error, CommandLog* log = nullptr);
    // Who struck back as the hero fell: "Boss" when a boss that strikes on
    // its own stands next to the hero and was dealt before this turn (so it
    // was free to strike), "Monster" otherwise.
    static std::string CounterAttacker(const rules::Run& run);
};

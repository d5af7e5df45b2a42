#pragma once

#include "command/CommandLog.h"
#include "sim/RunResult.h"

#include <cstdint>
#include <optional>
#include <string>

class CardHero;
class IBot;
class PlaySession;
class Stage;

// One whole run played by a bot on an open session, from the first board until
// the hero is dead with its revive spent. The cause of death is read off the
// moment the hero's hit points run out: during the command before the turn
// advances (the fight, the skip), during the turn advance (poison), or in the
// after-action sequence (a monster's counter-attack).
class BotRun {
public:
    // Commands in a row that leave the turn where it was before the run counts as stuck.
    static constexpr int kIdleLimit = 50;
    static constexpr int kCommandLimit = 20000;

    // None with `error` set when the run cannot start or the stage does not
    // come to rest; `log`, when given, receives the run's command log.
    static std::optional<RunResult> Play(PlaySession& session, IBot& bot, std::uint64_t seed, int hero,
                                         std::string& error, CommandLog* log = nullptr);
    // Who struck back as the hero fell in the after-action sequence: "Boss"
    // when a boss that strikes on its own stands next to the hero and was
    // dealt before this turn (so it was free to strike), "Monster" otherwise.
    static std::string CounterAttacker(const Stage& stage, const CardHero& hero);
};

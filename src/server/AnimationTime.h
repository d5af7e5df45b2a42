#pragma once

#include "rules/RuleEvent.h"
#include "rules/Run.h"

#include <cstdint>

// The least game time the play screen takes to show one step of the rules,
// from the events the step returned, in milliseconds: a run's play time is
// at least the sum over its commands, since the screen takes a command only
// once the last one has come to rest.
//
// It counts only what surely holds the screen, with the play screen's own
// durations at the normal animation speed:
// - slides: every card of a move slides for Stage::HeroCellMoveDuration, then
//   the after-action sequence waits as long again, plus what the new cards'
//   pop-up (Stage::NewCellShowSec) lasts beyond that (nothing at the
//   screen's values);
// - strikes of the action: the hero's lunge clip when its plain attack or a
//   throw struck a card, and the hurt clip of a struck card that is still on
//   the board after the step (a card taken off the board stops its clip);
// - the strike back of the monsters after a move: it starts once the slides
//   and the wait are over, and the hero's hurt clip plays out;
// - a cleared level: the item offer shows after ItemBuyDialog::ShowDelaySec;
// - the hero's death: the death sequence waits for the clips, then pauses.
// Everything else (a refused tap, the offer's slots, a revive, a retry, a
// skill or item without a strike) is counted as taking no time. The figures
// are a lower bound of what the play screen's own clock shows, so a run
// timed by them is never refused where the screen's clock would let it by.
class AnimationTime {
public:
    AnimationTime() = delete;

    // `after`: the run as the step left it.
    static std::int64_t Milliseconds(const rules::RuleEvents& events, const rules::Run& after);

    // The play screen's durations, in milliseconds.
    static constexpr std::int64_t kSlideMs = 100;         // Stage::HeroCellMoveDuration
    static constexpr std::int64_t kNewCardShowMs = 100;   // Stage::NewCellShowSec
    static constexpr std::int64_t kLungeClipMs = 250;     // the strike clips ("AttackUp"...)
    static constexpr std::int64_t kHurtClipMs = 300;      // the "Damaged" clip
    static constexpr std::int64_t kDeathPauseMs = 300;    // the death sequence's pause
    static constexpr std::int64_t kOfferDelayMs = 500;    // ItemBuyDialog::ShowDelaySec
};

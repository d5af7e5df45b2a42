#pragma once

#include "board/CellIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rules {

// The sound cues a step asks for, named as the play screen's sounds.
enum class eCue : int { Miss, Click, Attack, Coin, Door, Eat, Equip, Heal, Inventory, Poison, Throw, Dash, Up1, Move, Win, Dead };

// When in a step the hero died: in the action itself (a fight, a skipped
// turn), in the turn change after it (poison), or as the monsters struck back.
enum class eDeath : int { Action = 0, Turn = 1, StrikeBack = 2 };

// What happened in a step, in order, for a presenter to show.
enum class eRuleEvent : int {
    Touched,    // a tap reached the board (card: the tapped card)
    Refused,    // the tapped card refused the hero (text: the text key; value: its number)
    Moved,      // card slid from `from` to `to`
    Struck,     // card was struck for `value` damage
    Spawned,    // card was dealt on `to`
    Looted,     // card was picked up or taken off the board
    TurnEnded,  // value: the new turn
    LevelUp,    // value: the new level
    OfferOpened,  // value: the offer's group
    OfferClosed,  // value: the slot taken, -1 when left
    Died,  // value: the eDeath phase
    Revived,
    Restarted,  // value: the gold the run held, to be banked
    Cue,        // cue: the sound
};

struct RuleEvent {
    eRuleEvent type = eRuleEvent::Cue;
    // The card's id (CardBase::id); 0 for none.
    std::uint32_t card = 0;
    CellIndex from;
    CellIndex to;
    int value = 0;
    eCue cue = eCue::Miss;
    std::string_view text;
};

// The cue's name, as the play screen's sound clip is called.
std::string_view ToString(eCue cue);

// The events of one step, kept from step to step for its capacity. With
// logging on, the step also writes the lines the play screen logs (cards
// made, strikes, equipment worn); off, a step allocates nothing.
class RuleEvents {
public:
    RuleEvents() { m_events.reserve(kExpected); }

    void SetLogging(bool on) { m_logging = on; }
    bool Logging() const { return m_logging; }
    void Log(std::string line) { m_lines.push_back(std::move(line)); }
    // The lines logged since the last call.
    std::vector<std::string> TakeLines() { return std::exchange(m_lines, {}); }

    void Clear() { m_events.clear(); }
    void Add(const RuleEvent& event) { m_events.push_back(event); }
    void Cue(eCue cue) { m_events.push_back({eRuleEvent::Cue, 0, {}, {}, 0, cue, {}}); }
    const std::vector<RuleEvent>& All() const { return m_events; }

private:
    // More than a step with a full refill and a dash gives.
    static constexpr std::size_t kExpected = 96;
    std::vector<RuleEvent> m_events;
    bool m_logging = false;
    std::vector<std::string> m_lines;
};

}  // namespace rules

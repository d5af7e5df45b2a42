#pragma once

#include <nlohmann/json.hpp>

class PlaySession;
namespace rules {
class Run;
}

// The state of a session's run as JSON, as the simulator prints it after
// every step: the run's counters; the hero (cell, HP, damage and armour as
// [value, max] totals, gold, poison as [remain, tick, started] or null, the
// kinds in its inventory slots, its skill slots with their cool-downs); every
// cell of the board by row from row 0; the item offer with its four goods
// while it is open, else null; and whether the hero is dead and has been revived.
class StateReport {
public:
    // The state's fields appended to `head` (which leads the report).
    static nlohmann::ordered_json Of(const PlaySession& session,
                                     nlohmann::ordered_json head = nlohmann::ordered_json::object());
    // The same report of a run of the plain rules. Its cards are all shown
    // at rest; a card takes taps unless the hero is dead or a skill's target
    // is being chosen that the skill cannot act on.
    static nlohmann::ordered_json Of(const rules::Run& run, nlohmann::ordered_json head = nlohmann::ordered_json::object());
};

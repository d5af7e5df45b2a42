/*
 * Turns a sound cue into the fixed name of its clip. The views point at string literals, so they
 * stay valid for the whole program.
 */
#include "rules/RuleEvent.h"

namespace rules {

std::string_view ToString(eCue cue) {
    switch (cue) {
        case eCue::Miss: return "Miss";
        case eCue::Click: return "Click";
        case eCue::Attack: return "Attack";
        case eCue::Coin: return "Coin";
        case eCue::Door: return "Door";
        case eCue::Eat: return "Eat";
        case eCue::Equip: return "Equip";
        case eCue::Heal: return "Heal";
        case eCue::Inventory: return "Inventory";
        case eCue::Poison: return "Poison";
        case eCue::Throw: return "Throw";
        case eCue::Dash: return "Dash";
        case eCue::Up1: return "Up1";
        case eCue::Move: return "Move";
        case eCue::Win: return "Win";
        case eCue::Dead: return "Dead";
    }
    // Reached only by a number outside the enumerators. Without a default case, compilers can warn
    // when a new cue lacks a name.
    return "Unknown";
}

}  // namespace rules

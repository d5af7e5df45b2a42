/*
 * Turns card states and select modes into the names the run's walk writes, falling back to the
 * plain number as text for a value that has no case.
 */
#include "rules/RunWalk.h"

namespace rules {

std::string ToString(eCardState state) {
    switch (state) {
        case eCardState::Normal: return "Normal";
        case eCardState::Loot: return "Loot";
        case eCardState::Destroy: return "Destroy";
    }
    return std::to_string(static_cast<int>(state));
}

std::string ToString(eSelectMode mode) {
    switch (mode) {
        case eSelectMode::None: return "None";
        case eSelectMode::Normal: return "Normal";
        case eSelectMode::Skill: return "Skill";
    }
    return std::to_string(static_cast<int>(mode));
}

}  // namespace rules

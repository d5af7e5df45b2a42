#pragma once

#include "board/CellIndex.h"

#include <array>

namespace rules {

struct CardBase;

// What a skill use asks of the contact.
enum class eSkillContinue : int {
    None = 0,      // the skill did not act: nothing happened
    Continue = 1,  // it acted; the other side may answer
    Stop = 2,      // it acted; the contact ends here
};

// The outcome of one skill use.
struct SkillResult {
    static constexpr int kMaxTargets = 4;

    eSkillContinue type = eSkillContinue::None;
    CellIndex index = CellIndex::invalid;  // where the hero is to move; invalid: it does not move
    std::array<CardBase*, kMaxTargets> targets{};  // the cards struck; checked for death afterwards
    int targetCount = 0;
    bool change = false;  // the hero and the card in targets swap cells

    static SkillResult Of(eSkillContinue type) {
        SkillResult result;
        result.type = type;
        return result;
    }
    void AddTarget(CardBase* card) {
        if (targetCount < kMaxTargets) {
            targets[static_cast<std::size_t>(targetCount++)] = card;
        }
    }
    bool HasMove() const { return index != CellIndex::invalid; }
};

}  // namespace rules

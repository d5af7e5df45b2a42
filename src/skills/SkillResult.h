#pragma once

#include "board/CellIndex.h"
#include "skills/eSkillContinue.h"

#include <vector>

class ICard;

// The outcome of one skill use.
struct SkillResult {
    eSkillContinue type = eSkillContinue::None;
    CellIndex index = CellIndex::invalid;  // where the hero is to move; invalid: it does not move
    std::vector<ICard*> targets;           // the cards struck; checked for death afterwards
    std::vector<ICard*> spawned;           // cards the skill created on the board
    bool change = false;                   // the hero and the card in targets swap cells

    SkillResult() = default;
    explicit SkillResult(eSkillContinue t) : type(t) {}

    static SkillResult None() { return SkillResult(eSkillContinue::None); }
    static SkillResult Stop() { return SkillResult(eSkillContinue::Stop); }
    static SkillResult Continue() { return SkillResult(eSkillContinue::Continue); }

    bool HasMove() const { return index != CellIndex::invalid; }
    bool HasChange() const { return change; }
};

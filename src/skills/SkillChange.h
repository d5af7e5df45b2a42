#pragma once

#include "skills/SkillBase.h"

// The hero swaps places with any card on the board but a waiting blocker.
class SkillChange : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::Change; }
    // Neither the distance, the touch test nor the cool-down counts here.
    bool IsAttackable(ICard& target) override;

protected:
    SkillResult OnAttack(ICard& target) override;
};

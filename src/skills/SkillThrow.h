#pragma once

#include "skills/SkillBase.h"

// The hero throws its weapon at a neighbouring monster; the monster does not strike back.
class SkillThrow : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::Throw; }
    bool IsAttackable(ICard& target) override;

protected:
    SkillResult OnAttack(ICard& target) override;
};

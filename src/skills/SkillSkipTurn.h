#pragma once

#include "skills/SkillBase.h"

// Skipping a turn costs the hero one hit point.
class SkillSkipTurn : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::SkipTurn; }
    bool SelfSkill() const override { return true; }
    bool IsAttackable(ICard& target) override;

protected:
    SkillResult OnAttack(ICard& target) override;
};

#pragma once

#include "skills/SkillBase.h"

// The hero heals itself by a percentage of its maximum HP (factor1), capped at factor2.
class SkillEat : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::Eat; }
    bool SelfSkill() const override { return true; }
    // Cooled down and the caster is hurt.
    bool IsUsable() const override;
    bool IsAttackable(ICard& target) override;
    // "+{0}" with the recovery.
    std::string GetEffectString() const override;
    int GetRecover() const;

protected:
    SkillResult OnAttack(ICard& target) override;
};

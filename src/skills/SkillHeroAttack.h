#pragma once

#include "skills/SkillBase.h"

// The hero's plain strike: armour absorbs damage point for point before HP is touched.
class SkillHeroAttack : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::HeroAttack; }

protected:
    SkillResult OnAttack(ICard& target) override;
};

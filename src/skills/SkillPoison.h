#pragma once

#include "skills/SkillBase.h"

// A poison card poisons the hero, replacing a weaker poison.
class SkillPoison : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::Poison; }

protected:
    SkillResult OnAttack(ICard& target) override;
};

#pragma once

#include "skills/SkillBase.h"

// A monster's strike on the hero: one armour point absorbs the whole strike.
class SkillMonsterAttack : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::MonsterAttack; }

protected:
    SkillResult OnAttack(ICard& target) override;
};

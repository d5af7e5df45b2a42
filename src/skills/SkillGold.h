#pragma once

#include "skills/SkillBase.h"

// Gold picked up: it goes into the hero's purse and scores one point per piece.
class SkillGold : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::Gold; }

protected:
    SkillResult OnAttack(ICard& target) override;
};

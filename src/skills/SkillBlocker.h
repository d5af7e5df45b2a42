#pragma once

#include "skills/SkillBase.h"

// A blocker's contact: it ends the contact before the hero strikes.
class SkillBlocker : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::Blocker; }

protected:
    SkillResult OnAttack(ICard& target) override;
};

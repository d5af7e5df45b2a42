#pragma once

#include "skills/SkillBase.h"

// Trash's contact: it ends the contact before the hero strikes.
class SkillTrash : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::Trash; }

protected:
    SkillResult OnAttack(ICard& target) override;
};

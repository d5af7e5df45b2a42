#pragma once

#include "skills/SkillBase.h"

class DataShield;

// A shield card equips the hero when it is stronger than what is left of the hero's shield.
class SkillShield : public SkillBase {
public:
    std::shared_ptr<DataShield> ShieldData;

    eSkillType Type() const override { return eSkillType::Shield; }
    void Init(std::shared_ptr<DataShield> shieldData) { ShieldData = std::move(shieldData); }
    using SkillBase::Init;
    static void Contact(ICard& caster, ICard& target, const std::shared_ptr<DataShield>& data);

protected:
    SkillResult OnAttack(ICard& target) override;
};

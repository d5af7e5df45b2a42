#pragma once

#include "skills/SkillBase.h"

class DataPotion;

// A potion card heals a hurt hero, or goes to the inventory of a hero at full health.
class SkillPotion : public SkillBase {
public:
    std::shared_ptr<DataPotion> PotionData;

    eSkillType Type() const override { return eSkillType::Potion; }
    void Init(std::shared_ptr<DataPotion> potionData) { PotionData = std::move(potionData); }
    using SkillBase::Init;
    static void Contact(ICard& caster, ICard& target, const std::shared_ptr<DataPotion>& data);

protected:
    SkillResult OnAttack(ICard& target) override;
};

#pragma once

#include "skills/SkillBase.h"

class DataHeart;

// A heart card raises the hero's maximum HP, keeping the filled fraction.
class SkillHeart : public SkillBase {
public:
    std::shared_ptr<DataHeart> HeartData;

    eSkillType Type() const override { return eSkillType::Heart; }
    void Init(std::shared_ptr<DataHeart> heartData) { HeartData = std::move(heartData); }
    using SkillBase::Init;
    static void Contact(ICard& caster, ICard& target, const std::shared_ptr<DataHeart>& data);

protected:
    SkillResult OnAttack(ICard& target) override;
};

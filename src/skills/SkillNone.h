#pragma once

#include "engine/Component.h"
#include "skills/ISkill.h"

#include <climits>

// The placeholder in a skill slot without a real skill: it never acts and
// has the lowest priority, so any other skill goes first.
class SkillNone : public Component, public ISkill {
public:
    // Turn-driven, not frame-driven: no per-frame hooks.
    bool HasFrameHooks() const override { return false; }

    Stage* GetStage() const override { return nullptr; }
    int Index() const override { return m_index; }
    const std::shared_ptr<DataSkill>& Data() const override { return m_data; }
    eSkillType Type() const override { return m_type; }
    int Priority() const override { return INT_MIN; }
    int RemainCool() const override { return INT_MAX; }
    int MaxCool() const override { return INT_MAX; }
    int LastUsedTurn() const override { return 0; }
    bool SelfSkill() const override { return false; }
    bool Init(const SkillInitParam& param) override;
    bool IsUsable() const override { return false; }
    bool IsAttackable(ICard&) override { return false; }
    SkillResult Attack(ICard&) override { return SkillResult::None(); }
    DelegateHandle AddListener(SkillCoolChangedDelegate::Function) override { return 0; }
    void ResetCool() override {}
    std::string GetEffectString() const override { return {}; }

private:
    int m_index = 0;
    std::shared_ptr<DataSkill> m_data;
    eSkillType m_type = eSkillType::Invalid;
};

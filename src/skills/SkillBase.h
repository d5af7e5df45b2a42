#pragma once

#include "engine/Component.h"
#include "skills/ISkill.h"

#include <string_view>

class ICard;

// What every real skill shares: its record, its caster, the cool-down that
// recharges at every turn change, and the strike animations.
class SkillBase : public Component, public ISkill {
public:
    // Turn-driven, not frame-driven: no per-frame hooks.
    bool HasFrameHooks() const override { return false; }

    Stage* GetStage() const override { return m_stage; }
    int Index() const override { return m_index; }
    const std::shared_ptr<DataSkill>& Data() const override { return m_data; }
    // The type value: active skills act before attacks, items before the hero's strike.
    int Priority() const override { return static_cast<int>(Type()); }
    int RemainCool() const override { return m_remainTurn; }
    int MaxCool() const override { return m_coolTurn; }
    int LastUsedTurn() const override { return m_lastUsedTurn; }
    bool SelfSkill() const override { return false; }

    bool Init(const SkillInitParam& param) override;
    bool IsUsable() const override;
    // Usable, the target accepts the caster's touch, is in play and on a neighbouring cell.
    bool IsAttackable(ICard& target) override;
    // Acts when the target is attackable; a use that acted starts the cool-down.
    SkillResult Attack(ICard& target) override;
    DelegateHandle AddListener(SkillCoolChangedDelegate::Function onCoolChanged) override;
    void ResetCool() override;
    // One turn passed: the cool-down recharges by a turn.
    void OnTurnChanged() {
        if (m_remainTurn > 0) {
            --m_remainTurn;
        }
        m_onCoolChanged.Invoke(*this);
    }
    std::string GetEffectString() const override { return {}; }
    // Whether a turn change does anything here: a cool-down running, or
    // someone told of every change. A skill without either is passed over.
    bool HasTurnWork() const { return m_remainTurn > 0 || !m_onCoolChanged.Empty(); }

    // Turns the caster towards targetIndex with its strike animation, drawn above its neighbours.
    static void PlayAttackAnimation(ICard& caster, CellIndex targetIndex);
    static void PlayDamagedAnimation(ICard& card);
    // The strike animation named after the direction from `from` to `to`; empty for the same cell.
    static std::string_view AttackAnimationName(CellIndex from, CellIndex to);

protected:
    // The kind's effect on the target.
    virtual SkillResult OnAttack(ICard& target) = 0;
    void OnDestroy() override;

    ICard& Caster() const { return *m_caster; }
    void SetLastUsedTurn(int turn) { m_lastUsedTurn = turn; }
    int CurrentTurn() const;

private:
    void Unsubscribe();

    ICard* m_caster = nullptr;
    int m_remainTurn = 0;
    int m_coolTurn = 0;
    Stage* m_stage = nullptr;
    int m_index = 0;
    std::shared_ptr<DataSkill> m_data;
    int m_lastUsedTurn = 0;
    SkillCoolChangedDelegate m_onCoolChanged;
    DelegateHandle m_turnSubscription = 0;
};

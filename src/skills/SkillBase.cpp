/*
 * Carries a skill from binding to a caster through use and cool-down. Init has to come before
 * Attack, whose checks read the caster. Attack tests the target, leaves the effect to OnAttack and
 * starts the cool-down unless the result is None. Turn changes then count it down, heard from the
 * stage unless the caster steps the skill itself.
 */
#include "skills/SkillBase.h"

#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "data/DataSkill.h"
#include "skills/SkillInitParam.h"
#include "stage/Stage.h"

bool SkillBase::Init(const SkillInitParam& param) {
    // Has to run while m_stage is still the old stage; otherwise a second Init would leave the
    // first subscription in place.
    Unsubscribe();
    m_stage = param.caster->GetStage();
    if (m_stage && !param.steppedByCaster) {
        m_turnSubscription = m_stage->Props().OnTurnChanged.Add([this](int) { OnTurnChanged(); });
    }
    m_caster = param.caster;
    m_coolTurn = param.data->cool_turn;
    m_remainTurn = 0;
    // ~n equals -n - 1: a cool_turn of 3 gives -4, which at turn 0 lies one turn further back than
    // the cool-down.
    m_lastUsedTurn = ~m_coolTurn;
    m_index = param.index;
    m_data = param.data;
    return true;
}

void SkillBase::OnDestroy() { Unsubscribe(); }

void SkillBase::Unsubscribe() {
    if (m_stage && m_turnSubscription != 0) {
        m_stage->Props().OnTurnChanged.Remove(m_turnSubscription);
    }
    m_turnSubscription = 0;
}

bool SkillBase::IsUsable() const { return m_remainTurn <= 0; }

bool SkillBase::IsAttackable(ICard& target) {
    return IsUsable() && target.CanTouchedBy(m_caster) && target.State() == eCardState::Normal &&
           (target.Index() - m_caster->Index()).IsUnit();
}

SkillResult SkillBase::Attack(ICard& target) {
    if (!IsAttackable(target)) {
        return SkillResult::None();
    }
    SkillResult result = OnAttack(target);
    if (result.type != eSkillContinue::None) {
        m_lastUsedTurn = CurrentTurn();
        // With a cool_turn of 2 this starts at 3, so three turn changes must pass; even a
        // cool_turn of 0 blocks a second use until the next turn change.
        m_remainTurn = m_coolTurn + 1;
        m_onCoolChanged.Invoke(*this);
    }
    return result;
}

DelegateHandle SkillBase::AddListener(SkillCoolChangedDelegate::Function onCoolChanged) {
    return m_onCoolChanged.Add(std::move(onCoolChanged));
}

void SkillBase::ResetCool() {
    m_remainTurn = 0;
    m_lastUsedTurn = ~m_coolTurn;
}

int SkillBase::CurrentTurn() const { return m_stage ? m_stage->Turn() : 0; }

std::string_view SkillBase::AttackAnimationName(CellIndex from, CellIndex to) {
    const CellIndex d = to - from;
    // A higher row is up. Rows are tested before columns, so a diagonal step would get the
    // vertical animation.
    if (d.row > 0) {
        return "AttackUp";
    }
    if (d.row < 0) {
        return "AttackDown";
    }
    if (d.col > 0) {
        return "AttackRight";
    }
    if (d.col < 0) {
        return "AttackLeft";
    }
    return {};
}

void SkillBase::PlayAttackAnimation(ICard& caster, CellIndex targetIndex) {
    const std::string_view name = AttackAnimationName(caster.Index(), targetIndex);
    if (name.empty()) {
        return;
    }
    caster.View().SetAsLast();
    caster.View().PlayAnimation(name, true);
}

void SkillBase::PlayDamagedAnimation(ICard& card) { card.View().PlayAnimation("Damaged", true); }

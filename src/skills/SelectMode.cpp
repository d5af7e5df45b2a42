/*
 * Switches the board between normal play and choosing a skill's target. SetSkillSelectMode asks
 * the skill about each card and enables only those it can act on; ResetSkillSelectMode opens all
 * of them again. Both reach the cards through FindStage, which keeps the stage once found.
 */
#include "skills/SelectMode.h"

#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "engine/World.h"
#include "skills/ISkill.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

void SelectMode::OnCreate() { FindStage(); }

Stage* SelectMode::FindStage() {
    // The stage may sit on an object made after this one; look again until it is found.
    if (!m_stage) {
        m_stage = GetWorld().Service<Stage>();
    }
    return m_stage;
}

void SelectMode::SetSkillSelectMode(ISkill& skill) {
    // An unusable skill changes nothing, so a selection already under way stays.
    if (!skill.IsUsable()) {
        return;
    }
    Mode = eSelectMode::Skill;
    Stage* stage = FindStage();
    if (!stage || !stage->Cards()) {
        return;
    }
    stage->Cards()->ForEach([&skill](ICard& card) {
        card.SetSelectable(skill.IsAttackable(card));
        card.View().SetEnable(card.IsSelectable());
    });
}

void SelectMode::ResetSkillSelectMode() {
    Mode = eSelectMode::Normal;
    Stage* stage = FindStage();
    if (!stage || !stage->Cards()) {
        return;
    }
    stage->Cards()->ForEach([](ICard& card) {
        card.SetSelectable(true);
        card.View().SetEnable(true);
        card.SetSkill(0);
    });
}

// Leaves the cards alone in normal mode, so repeated calls do no work.
void SelectMode::Reset() {
    if (Mode != eSelectMode::Normal) {
        ResetSkillSelectMode();
    }
}

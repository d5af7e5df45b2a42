#include "skills/SelectMode.h"

#include "cards/ICard.h"
#include "engine/World.h"
#include "skills/ISkill.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "ui/UIUtil.h"

void SelectMode::OnCreate() { FindStage(); }

Stage* SelectMode::FindStage() {
    // The stage may sit on an object made after this one; look again until it is found.
    if (!m_stage) {
        m_stage = GetWorld().Service<Stage>();
    }
    return m_stage;
}

void SelectMode::SetSkillSelectMode(ISkill& skill) {
    if (!skill.IsUsable()) {
        return;
    }
    Mode = eSelectMode::Skill;
    Stage* stage = FindStage();
    if (!stage || !stage->Cards()) {
        return;
    }
    stage->Cards()->ForEach([&skill](ICard& card) { UIUtil::SetEnable(card.GetSceneObject(), skill.IsAttackable(card)); });
}

void SelectMode::ResetSkillSelectMode() {
    Mode = eSelectMode::Normal;
    Stage* stage = FindStage();
    if (!stage || !stage->Cards()) {
        return;
    }
    stage->Cards()->ForEach([](ICard& card) {
        UIUtil::SetEnable(card.GetSceneObject(), true);
        card.SetSkill(0);
    });
}

void SelectMode::Reset() {
    if (Mode != eSelectMode::Normal) {
        ResetSkillSelectMode();
    }
}

/*
 * Binds the hero's skills to the numbered slot children and passes refresh calls on to them.
 * SetHero rebuilds the slot list through InitSkills, and Refresh, ShowEnabled and Slot then work
 * on that list, so they reach nothing until a hero has been set.
 */
#include "panels/SkillPanel.h"

#include "cards/CardHero.h"
#include "core/TextFormat.h"
#include "engine/World.h"
#include "panels/SkillSlotPanel.h"
#include "panels/SkillTooltip.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void SkillPanel::Init() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    m_skillSlots.clear();
    m_skillTooltip = UIUtil::FindDialog<SkillTooltip>(GetWorld());
    if (m_skillTooltip) {
        m_skillTooltip->Hide();
    }
}

void SkillPanel::SetHero(CardHero* hero) {
    m_hero = hero;
    InitSkills();
}

void SkillPanel::InitSkills() {
    Init();
    m_skillSlots.clear();
    const std::vector<ISkill*> none;
    const std::vector<ISkill*>& skills = m_hero ? m_hero->Skills() : none;
    // The first missing number ends the search, so the children must be numbered without a gap.
    for (int i = 1;; ++i) {
        auto* slot = SceneObjectUtil::FindComponentInChildren<SkillSlotPanel>(this, TextFormat::Format("Skill{0}", i));
        if (!slot) {
            break;
        }
        // Index 0 is skipped: three skills fill slots 1 and 2, and a third slot gets null and
        // hides itself.
        ISkill* skill = i < static_cast<int>(skills.size()) ? skills[static_cast<std::size_t>(i)] : nullptr;
        slot->Initialize(m_hero, skill, i);
        m_skillSlots.push_back(slot);
    }
}

SkillSlotPanel* SkillPanel::Slot(int number) const {
    return number >= 1 && number <= static_cast<int>(m_skillSlots.size())
               ? m_skillSlots[static_cast<std::size_t>(number - 1)]
               : nullptr;
}

void SkillPanel::Refresh() {
    for (SkillSlotPanel* slot : m_skillSlots) {
        slot->Refresh();
    }
}

void SkillPanel::ShowEnabled() {
    for (SkillSlotPanel* slot : m_skillSlots) {
        slot->ShowEnabled();
    }
}

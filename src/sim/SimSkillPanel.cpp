/*
 * Keeps an enabled flag for each of the hero's skill slots and turns a tap into calls on the hero,
 * the select mode and the stage. SetHero rebuilds the slots through InitSkills, whose listeners
 * then refresh a slot when its skill notifies. Tap obeys those flags, and starting or cancelling a
 * target selection changes them.
 */
#include "sim/SimSkillPanel.h"

#include "cards/CardHero.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "data/eSkillType.h"
#include "skills/ISkill.h"
#include "skills/SelectMode.h"
#include "stage/Stage.h"
#include "ui/UIUtil.h"

void SimSkillPanel::SetHero(CardHero* hero) {
    m_hero = hero;
    InitSkills();
}

void SimSkillPanel::InitSkills() {
    ++m_generation;
    m_slots.clear();
    m_stage = m_hero ? m_hero->GetStage() : nullptr;
    // The stage found the select mode among the screen's dialogs when it was made; the world is walked only without one.
    m_selectMode = m_stage ? m_stage->GetSelectMode() : UIUtil::FindDialog<SelectMode>(GetWorld());
    if (!m_hero) {
        return;
    }
    // Skill 0 is the plain attack, which has no slot.
    const std::vector<ISkill*>& skills = m_hero->Skills();
    for (std::size_t i = 1; i < skills.size(); ++i) {
        m_slots.push_back({skills[i], false});
    }
    // Listeners hold an index, not a pointer into the vector, and compare the generation first:
    // after a rebuild from three slots to one, an old listener with i = 2 would otherwise read
    // past the end.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        if (IsValid(slot)) {
            slot.skill->AddListener([this, generation = m_generation, i](ISkill&) {
                if (generation == m_generation) {
                    RefreshSlot(m_slots[i]);
                }
            });
        }
        RefreshSlot(slot);
    }
}

void SimSkillPanel::Enable(bool on) {
    for (Slot& slot : m_slots) {
        slot.enabled = on;
    }
}

void SimSkillPanel::Refresh() {
    for (Slot& slot : m_slots) {
        RefreshSlot(slot);
    }
}

void SimSkillPanel::Tap(int number) {
    Sound& sound = GVar::Sound();
    // IsSlotEnabled also checks the range, so a number such as 0 misses here and the index below
    // stays valid.
    if (!IsSlotEnabled(number) || !m_hero || !m_stage) {
        sound.PlayMiss();
        return;
    }
    sound.PlayClick(false);
    const Slot& slot = m_slots[static_cast<std::size_t>(number - 1)];
    // While a target is being chosen, a tap on any enabled slot only cancels the selection;
    // AddTurn is not reached.
    if (m_selectMode && !m_selectMode->IsNormalMode()) {
        ResetSkillSelectMode();
        return;
    }
    ISkill& skill = *slot.skill;
    if (!skill.SelfSkill()) {
        // The next tap on a card resolves the skill.
        m_hero->SetSkill(skill.Index());
        if (m_selectMode) {
            m_selectMode->SetSkillSelectMode(skill);
        }
        DisableSkillSlotsExcept(slot);
        return;
    }
    m_hero->SetSkill(skill.Index());
    m_hero->UseSkill(*m_hero);
    // Back to the plain attack before the turn advances, so the skill does not stay selected for
    // the next card tapped.
    m_hero->SetSkill(0);
    m_hero->NotifyDataChange();
    m_stage->AddTurn();
}

bool SimSkillPanel::IsValid(const Slot& slot) {
    return slot.skill && slot.skill->Type() != eSkillType::None && slot.skill->Type() != eSkillType::Invalid;
}

bool SimSkillPanel::IsUsable(const Slot& slot) { return IsValid(slot) && slot.skill->IsUsable(); }

// Compares addresses, so the argument must be an element of m_slots; a copy would match none and
// switch every slot off.
void SimSkillPanel::DisableSkillSlotsExcept(const Slot& except) {
    for (Slot& slot : m_slots) {
        if (&slot != &except) {
            slot.enabled = false;
        }
    }
}

void SimSkillPanel::ResetSkillSelectMode() {
    // The slots come back by usability.
    Refresh();
    if (m_selectMode && !m_selectMode->IsNormalMode()) {
        m_selectMode->ResetSkillSelectMode();
    }
}

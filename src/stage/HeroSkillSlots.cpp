/*
 * SetHero builds the slots from the hero's skills, and cool-down listeners then recompute one slot
 * each. Enable and DisableExcept overwrite the flags directly, so a later cool-down change or
 * Refresh can switch a slot on again.
 */
#include "stage/HeroSkillSlots.h"

#include "cards/CardHero.h"
#include "data/eSkillType.h"
#include "skills/ISkill.h"

void HeroSkillSlots::SetHero(CardHero* hero) {
    // Raised before the null check, so the previous hero's listeners go stale even when no hero
    // follows.
    ++m_generation;
    m_slots.clear();
    if (!hero) {
        return;
    }
    const std::vector<ISkill*>& skills = hero->Skills();
    for (std::size_t i = 1; i < skills.size(); ++i) {
        m_slots.push_back({skills[i], false});
    }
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

void HeroSkillSlots::Enable(bool on) {
    for (Slot& slot : m_slots) {
        slot.enabled = on;
    }
}

void HeroSkillSlots::Refresh() {
    for (Slot& slot : m_slots) {
        RefreshSlot(slot);
    }
}

void HeroSkillSlots::DisableExcept(int number) {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // Numbers start at 1: number 2 spares index 1, whose flag stays as it was.
        if (static_cast<int>(i) + 1 != number) {
            m_slots[i].enabled = false;
        }
    }
}

bool HeroSkillSlots::IsValid(const Slot& slot) {
    return slot.skill && slot.skill->Type() != eSkillType::None && slot.skill->Type() != eSkillType::Invalid;
}

void HeroSkillSlots::RefreshSlot(Slot& slot) { slot.enabled = IsValid(slot) && slot.skill->IsUsable(); }

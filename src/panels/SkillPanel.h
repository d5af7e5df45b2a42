#pragma once

#include "engine/Component.h"
#include "view/ISkillPanel.h"

#include <vector>

class SkillSlotPanel;
class SkillTooltip;

// The bottom panel of the play screen: one slot per active skill of the
// hero, the children "Skill1", "Skill2", ... (skill 0, the plain attack, has
// no slot).
class SkillPanel : public Component, public ISkillPanel {
public:
    void Init();
    void SetHero(CardHero* hero) override;
    void InitSkills() override;
    void Enable(bool on) override;
    void Refresh() override;
    // Slot k (from 0) is enabled exactly when the hero's skill k + 1 is usable.
    void EnableSkillSlots();
    void DisableSkillSlotsExcept(const SkillSlotPanel& except);

    CardHero* Hero() const { return m_hero; }
    const std::vector<SkillSlotPanel*>& Slots() const { return m_skillSlots; }
    // Slot `number` (from 1, as the command log counts them), or none.
    SkillSlotPanel* Slot(int number) const;

protected:
    void OnCreate() override { Init(); }

private:
    bool m_initialized = false;
    CardHero* m_hero = nullptr;
    std::vector<SkillSlotPanel*> m_skillSlots;
    SkillTooltip* m_skillTooltip = nullptr;
};

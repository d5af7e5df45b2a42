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
    void Refresh() override;
    void ShowEnabled() override;

    CardHero* Hero() const { return m_hero; }
    const std::vector<SkillSlotPanel*>& Slots() const { return m_skillSlots; }
    // Slot `number` (from 1, as the command log counts them), or none.
    SkillSlotPanel* Slot(int number) const;

protected:
    void OnCreate() override { Init(); }

private:
    // Lays out one slot per "SkillN" child for the hero's skills.
    void InitSkills();

    bool m_initialized = false;
    CardHero* m_hero = nullptr;
    std::vector<SkillSlotPanel*> m_skillSlots;
    SkillTooltip* m_skillTooltip = nullptr;
};

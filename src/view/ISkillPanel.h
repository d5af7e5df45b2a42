#pragma once

class CardHero;

// The hero's skill slots as the stage shows them: the slots' states are the
// stage's (Stage::SkillSlots), the panel only shows them.
class ISkillPanel {
public:
    virtual ~ISkillPanel() = default;
    // Lays the slots out for the hero's skills.
    virtual void SetHero(CardHero* hero) = 0;
    // Shows every slot anew: its state, cool-down and effect.
    virtual void Refresh() = 0;
    // Shows whether each slot takes a tap.
    virtual void ShowEnabled() = 0;
};

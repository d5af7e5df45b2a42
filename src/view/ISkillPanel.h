#pragma once

class CardHero;

// The hero's skill slots as the stage drives them.
class ISkillPanel {
public:
    virtual ~ISkillPanel() = default;
    virtual void SetHero(CardHero* hero) = 0;
    // Rebuilds the slots from the hero's skills.
    virtual void InitSkills() = 0;
    virtual void Enable(bool on) = 0;
    virtual void Refresh() = 0;
};

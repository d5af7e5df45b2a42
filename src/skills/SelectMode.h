#pragma once

#include "engine/Component.h"
#include "skills/eSelectMode.h"

class ISkill;
class Stage;

// The play screen's target selection for a chosen hero skill: while it is on,
// only the cards the skill can act on are tappable.
class SelectMode : public Component {
public:
    eSelectMode Mode = eSelectMode::Normal;

    bool IsNormalMode() const { return Mode == eSelectMode::Normal; }
    bool IsSkillSelectMode() const { return Mode == eSelectMode::Skill; }
    // Enters the mode for a usable skill; a skill cooling down is refused.
    void SetSkillSelectMode(ISkill& skill);
    // Every card tappable again and back on its built-in skill.
    void ResetSkillSelectMode();
    void Reset();

protected:
    void OnCreate() override;

private:
    Stage* FindStage();

    Stage* m_stage = nullptr;
};

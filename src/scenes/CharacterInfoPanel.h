#pragma once

#include "data/DataHero.h"
#include "data/DataSkill.h"
#include "data/eHeroType.h"
#include "engine/Component.h"

class Button;
class SkillTooltip;
class Image;
class Text;

// One hero of the selection list: portrait, name, description, the active
// skill's button and, while the hero is locked, the lock and its gold price.
class CharacterInfoPanel : public Component {
public:
    DataHeroRef Data;

    // Shows `hero`, the entry at `index` of the hero table.
    void SetData(const DataHeroRef& hero, int index);
    eHeroType HeroType() const { return m_heroType; }
    // The hero's skill at the active-skill position, or none.
    DataSkillRef ActiveSkill() const;
    bool IsLocked() const;
    void OnSkillClick();

    // A hero with a gold price is locked until its unlock flag is set.
    static bool IsLocked(const DataHero& hero, eHeroType type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowLock(bool on);

    eHeroType m_heroType = eHeroType::None;
    Image* m_gold = nullptr;
    Text* m_goldText = nullptr;
    Image* m_portrait = nullptr;
    Image* m_lock = nullptr;
    Text* m_name = nullptr;
    Text* m_tooltip = nullptr;
    Button* m_skill = nullptr;
    SkillTooltip* m_skillTooltip = nullptr;
};

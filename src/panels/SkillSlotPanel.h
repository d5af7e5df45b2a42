#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <memory>
#include <string>

class Button;
class CardHero;
class ISkill;
class Image;
class Scaler;
class SkillTooltip;
class Text;

// One skill slot of the skill panel: the skill's icon, its charge as
// "progress/max" and its effect text, both pulsing when they change state.
// A tap gives the stage the slot's command (Stage::ApplyCommand says what it
// does); a hold shows the skill's tooltip. A tap that would make the hero
// wait to its death asks first. Whether the slot takes a tap is the stage's
// to say (Stage::SkillSlots); the slot shows it.
class SkillSlotPanel : public Component {
public:
    void Init();
    bool IsValid() const;
    bool IsUsable() const;
    // `number` is the slot's place in the panel from 1, which is also the hero's skill index.
    void Initialize(CardHero* hero, ISkill* skill, int number);
    void Refresh();
    void RefreshCoolText();
    void RefreshEffectText();
    void SetEnable(bool on);
    // Shows whether the stage's slot takes a tap.
    void ShowEnabled();
    Color GetCoolColor(float alpha) const;
    Color GetEffectColor(float alpha) const;

    // The player's tap: asks first when using the slot would kill the hero.
    void OnPointerClick();
    // Using the slot now ends the run: waiting at the HP that waiting and the poison take.
    bool WouldKillHero() const;
    void OnPointerHold();

    ISkill* Skill() const { return m_skill; }
    int Number() const { return m_number; }
    Button* GetButton() const { return m_button; }
    Text* CoolText() const { return m_cool; }
    Text* EffectText() const { return m_effect; }
    Scaler* CoolScaler() const { return m_coolScaler; }
    Scaler* EffectScaler() const { return m_effectScaler; }

protected:
    void OnCreate() override { Init(); }

private:
    bool CanUse() const;
    // Whether the stage's slot of this number takes a tap.
    bool IsEnabledOnStage() const;
    void Use();

    bool m_initialized = false;
    SkillTooltip* m_skillTooltip = nullptr;
    CardHero* m_hero = nullptr;
    ISkill* m_skill = nullptr;
    int m_number = 0;
    Button* m_button = nullptr;
    Image* m_image = nullptr;
    Text* m_cool = nullptr;
    Scaler* m_coolScaler = nullptr;
    Text* m_effect = nullptr;
    Scaler* m_effectScaler = nullptr;
    Color m_coolColor = Color::White();
    Color m_effectColor = Color::White();
    bool m_prevCharge = false;
    std::string m_prevEffect;
    // Skills cannot drop a cool-down listener: a listener of an earlier
    // Initialize (or of a slot that has ended) finds its generation stale.
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
};

/*
 * Drives one skill slot by reading the skill's state and passing taps to the stage. Initialize
 * binds a hero, skill and number, subscribes to the skill, and then draws everything through
 * Refresh, which the skill's listener calls again later. The previous charge and effect text are
 * remembered between refreshes, so a pulse marks a change rather than each redraw. A tap goes
 * through OnPointerClick to Use, with a question in between when it would be lethal.
 */
#include "panels/SkillSlotPanel.h"

#include "cards/CardHero.h"
#include "command/Command.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataSkill.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "panels/PlayActions.h"
#include "panels/SkillTooltip.h"
#include "skills/ISkill.h"
#include "stage/Stage.h"
#include "ui/PointerEvent.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/IConfirmDialog.h"
#include "view/Scaler.h"

namespace {

constexpr float kDimAlpha = 0.5f;

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void SkillSlotPanel::Init() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    m_skillTooltip = UIUtil::FindDialog<SkillTooltip>(GetWorld());
    m_button = Object().GetComponentInChildren<Button>();
    if (m_button) {
        // Stays off until ShowEnabled has asked the stage, so an unbound slot does not look ready.
        m_button->interactable = false;
        SceneObject& button = m_button->Object();
        PointerEvent::OnTapAndHold(button, [this] { OnPointerClick(); }, [this] { OnPointerHold(); });
    }
    m_image = SceneObjectUtil::FindComponentInChildren<Image>(this, "Icon");
    m_cool = SceneObjectUtil::FindComponentInChildren<Text>(this, "Cool");
    m_effect = SceneObjectUtil::FindComponentInChildren<Text>(this, "Effect");
    if (m_cool) {
        m_cool->text.clear();
        // The scene's own colour is kept once as the base. Dimming replaces its alpha instead of
        // multiplying it, so repeated refreshes cannot fade the text further.
        m_coolColor = m_cool->color;
        m_coolScaler = m_cool->Object().GetComponent<Scaler>();
    }
    if (m_effect) {
        m_effect->text.clear();
        m_effectColor = m_effect->color;
        m_effectScaler = m_effect->Object().GetComponent<Scaler>();
    }
    m_prevCharge = false;
    m_prevEffect.clear();
}

bool SkillSlotPanel::IsValid() const {
    // The null test comes first, which lets callers use m_skill freely once this returns true.
    return m_skill && m_skill->Type() != eSkillType::None && m_skill->Type() != eSkillType::Invalid;
}

bool SkillSlotPanel::IsUsable() const { return IsValid() && m_skill->IsUsable(); }

void SkillSlotPanel::Initialize(CardHero* hero, ISkill* skill, int number) {
    Init();
    m_hero = hero;
    m_skill = skill;
    m_number = number;
    // Replacing the pointer drops the only owner of the old counter, so weak pointers held by
    // earlier listeners expire. This must happen before the new listener takes its own weak
    // pointer below.
    m_generation = std::make_shared<int>(*m_generation + 1);
    if (IsValid()) {
        std::weak_ptr<int> generation = m_generation;
        m_skill->AddListener([this, generation](ISkill&) {
            if (!generation.expired()) {
                Refresh();
            }
        });
        m_prevCharge = IsUsable();
        // Stored before the Refresh below, so the text a skill starts with does not count as a
        // change and pulse.
        m_prevEffect = m_skill->GetEffectString();
    }
    if (m_image) {
        m_image->sprite = IsValid() && m_skill->Data() ? m_skill->Data()->SpriteNormal : nullptr;
    }
    // The screen shows one slot per active skill the hero has.
    UIUtil::SetVisible(Object(), IsValid());
    Refresh();
}

void SkillSlotPanel::Refresh() {
    ShowEnabled();
    RefreshCoolText();
    RefreshEffectText();
}

void SkillSlotPanel::SetEnable(bool on) {
    if (m_button) {
        m_button->interactable = on;
    }
}

void SkillSlotPanel::ShowEnabled() { SetEnable(IsEnabledOnStage()); }

bool SkillSlotPanel::IsEnabledOnStage() const {
    const Stage* stage = GetWorld().Service<Stage>();
    return stage && stage->SkillSlots().IsEnabled(m_number);
}

void SkillSlotPanel::RefreshCoolText() {
    if (!m_cool) {
        return;
    }
    // A skill without a cool-down shows no counter at all.
    if (!IsValid() || m_skill->MaxCool() <= 0) {
        m_cool->text.clear();
        return;
    }
    const int maxCool = m_skill->MaxCool();
    // Counts up while the skill's own figure counts down: a maximum of 5 with 2 remaining gives
    // "3/5".
    const int progress = maxCool - m_skill->RemainCool();
    const bool charged = progress >= maxCool;
    m_cool->text = std::to_string(progress) + "/" + std::to_string(maxCool);
    m_cool->color = GetCoolColor(IsUsable() ? 1.0f : kDimAlpha);
    // Pulse when the charge has just become full, or has just been spent.
    if (charged != m_prevCharge && (charged || progress <= 0) && m_coolScaler) {
        m_coolScaler->StartUpdate();
    }
    // Updated even when no pulse ran. With a maximum of 5, going from 5/5 to 0/5 pulses, going on
    // to 3/5 does not, and reaching 5/5 pulses again.
    m_prevCharge = charged;
}

void SkillSlotPanel::RefreshEffectText() {
    if (!m_effect || !m_skill) {
        return;
    }
    std::string effect = m_skill->GetEffectString();
    m_effect->text = effect;
    if (!effect.empty()) {
        m_effect->color = GetEffectColor(IsUsable() ? 1.0f : kDimAlpha);
        if (effect != m_prevEffect && m_effectScaler) {
            m_effectScaler->StartUpdate();
        }
    }
    // An empty text is remembered too, so the same effect pulses again when it returns after a
    // gap.
    m_prevEffect = std::move(effect);
}

Color SkillSlotPanel::GetCoolColor(float alpha) const { return WithAlpha(m_coolColor, alpha); }

Color SkillSlotPanel::GetEffectColor(float alpha) const { return WithAlpha(m_effectColor, alpha); }

bool SkillSlotPanel::CanUse() const {
    return m_hero && IsValid() && IsEnabledOnStage() && PlayActions::CanAct(GetWorld());
}

bool SkillSlotPanel::WouldKillHero() const {
    const Stage* stage = GetWorld().Service<Stage>();
    return stage && stage->WouldSkillSlotKillHero(m_number);
}

void SkillSlotPanel::OnPointerClick() {
    IConfirmDialog* confirm = UIUtil::FindDialog<IConfirmDialog>(GetWorld());
    // The question is asked only for a tap that can take effect now. Otherwise, or without a
    // dialog, the tap goes straight to Use. The yes callback calls Use rather than this method,
    // which would ask again.
    if (CanUse() && WouldKillHero() && confirm) {
        GVar::Sound().PlayClick(false);
        confirm->Confirm(GVar::Texts().Find("skill_wait_lethal_question"), [this] { Use(); });
        return;
    }
    Use();
}

void SkillSlotPanel::Use() {
    // No check is made here: the command is handed over even if CanUse is false, and the miss
    // sound is only for a world without a stage.
    if (Stage* stage = GetWorld().Service<Stage>()) {
        stage->Give(Command::Skill(m_number));
        return;
    }
    GVar::Sound().PlayMiss();
}

void SkillSlotPanel::OnPointerHold() {
    if (!IsValid() || !m_skill->Data()) {
        return;
    }
    GVar::Sound().PlayClick(false);
    if (m_skillTooltip) {
        m_skillTooltip->SetData(*m_skill->Data());
        m_skillTooltip->Show();
    }
}

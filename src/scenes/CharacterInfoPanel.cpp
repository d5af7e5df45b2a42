/*
 * Fills one hero entry and keeps its lock display current. SetData stores the hero and sets its
 * texts and pictures, OnStart writes the gold price, and OnUpdate compares the lock with the
 * player's unlocks each frame. SetData has to come before OnStart, because the price is written
 * only there and only when Data is set.
 */
#include "scenes/CharacterInfoPanel.h"

#include "cards/HeroUtil.h"
#include "core/GVar.h"
#include "core/PlayerAsset.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "data/DataTooltip.h"
#include "data/eSkillType.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "panels/SkillTooltip.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void CharacterInfoPanel::OnCreate() {
    m_gold = SceneObjectUtil::FindComponentInChildren<Image>(this, "Gold");
    m_goldText = SceneObjectUtil::FindComponentInChildren<Text>(this, "GoldText");
    m_portrait = SceneObjectUtil::FindComponentInChildren<Image>(this, "Portrait");
    m_lock = SceneObjectUtil::FindComponentInChildren<Image>(this, "Lock");
    m_name = SceneObjectUtil::FindComponentInChildren<Text>(this, "name");
    m_tooltip = SceneObjectUtil::FindComponentInChildren<Text>(this, "Text");
    m_skill = SceneObjectUtil::FindComponentInChildren<Button>(this, "Skill1");
    if (m_skill) {
        m_skill->onClick.Add([this] { OnSkillClick(); });
    }
    m_skillTooltip = UIUtil::FindDialog<SkillTooltip>(GetWorld());
    ShowLock(false);
}

void CharacterInfoPanel::OnStart() {
    if (m_goldText && Data) {
        m_goldText->text = TextFormat::Format(GVar::Texts().Find("prepare_buy_gold"), Data->gold);
    }
}

// Polling makes the lock and price vanish in the frame after a purchase without anyone notifying
// the panel. A hero without a gold price keeps them hidden, as OnCreate left them.
void CharacterInfoPanel::OnUpdate() {
    if (Data && Data->IsUnlockByGold()) {
        ShowLock(!GVar::PlayerAsset().IsUnlockedCharacter(m_heroType));
    }
}

void CharacterInfoPanel::ShowLock(bool on) {
    if (m_lock) {
        UIUtil::SetVisible(*m_lock, on);
    }
    if (m_gold) {
        UIUtil::SetVisible(*m_gold, on);
    }
    if (m_goldText) {
        UIUtil::SetVisible(*m_goldText, on);
    }
}

void CharacterInfoPanel::SetData(const DataHeroRef& hero, int index) {
    Data = hero;
    // The type follows from the table position: index 0 gives value 1, index 2 gives value 3. The
    // hero table must therefore keep the order of eHeroType, or names and unlock flags belong to
    // the wrong hero.
    m_heroType = static_cast<eHeroType>(index + 1);
    if (m_name) {
        m_name->text = HeroUtil::GetCharacterName(m_heroType, "");
    }
    if (m_tooltip) {
        m_tooltip->text = hero && hero->Tooltip ? hero->Tooltip->text : std::string();
    }
    const DataSkillRef skill = ActiveSkill();
    if (m_skill) {
        // Without a usable skill the button stays visible but cannot be pressed.
        m_skill->interactable = skill && skill->Type != eSkillType::None;
        // The skill's picture sits on the button's child "Icon", else on the button itself.
        Image* icon = SceneObjectUtil::FindComponentInChildren<Image>(m_skill, "Icon");
        if (!icon) {
            icon = m_skill->Object().GetComponent<Image>();
        }
        if (icon) {
            icon->sprite = skill ? skill->SpriteNormal : nullptr;
        }
    }
    if (m_portrait) {
        m_portrait->sprite = hero ? hero->Sprite : nullptr;
    }
}

// The active skill comes right after the default ones. If DefaultSkillCount were 2, a list of two
// would give none and a list of three its third entry, at index 2.
DataSkillRef CharacterInfoPanel::ActiveSkill() const {
    if (!Data || static_cast<int>(Data->Skills->size()) <= DataHero::DefaultSkillCount) {
        return nullptr;
    }
    return (*Data->Skills)[DataHero::DefaultSkillCount];
}

// Needs no panel, so a lock can be checked from the hero record and type alone.
bool CharacterInfoPanel::IsLocked(const DataHero& hero, eHeroType type) {
    return hero.IsUnlockByGold() && !GVar::PlayerAsset().IsUnlockedCharacter(type);
}

// A panel that has no hero yet counts as unlocked.
bool CharacterInfoPanel::IsLocked() const { return Data && IsLocked(*Data, m_heroType); }

void CharacterInfoPanel::OnSkillClick() {
    GVar::Sound().PlayClick(false);
    const DataSkillRef skill = ActiveSkill();
    if (m_skillTooltip && skill) {
        m_skillTooltip->SetData(*skill);
        m_skillTooltip->Show();
    }
}

/*
 * Fills one dialog from a live card, an inventory consumable or goods on offer, and controls when
 * it closes. Filling and showing are separate calls. A card goes through SetText, which reads
 * current and maximum values from its statistics, while the other two are reduced to plain numbers
 * and a description and go through Set. Widgets are looked up by child name in Init, and a missing
 * one is skipped when filling.
 */
#include "panels/CardInfoDialog.h"

#include "board/ClampedInt.h"
#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "cards/IConsume.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataCard.h"
#include "data/DataItemGoods.h"
#include "data/DataLoader.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void CardInfoDialog::Init() {
    // Paired with the unregistering in OnDestroy; other code reaches the dialog through this
    // service.
    GetWorld().RegisterService<ICardInfoDialog>(*this);
    m_image = SceneObjectUtil::FindComponentInChildren<Image>(this, "Image");
    m_parent = SceneObjectUtil::FindObjectInChildren(this, "Props");
    m_hp = SceneObjectUtil::FindComponentInChildren<Text>(this, "HP");
    m_armor = SceneObjectUtil::FindComponentInChildren<Text>(this, "Armor");
    m_damage = SceneObjectUtil::FindComponentInChildren<Text>(this, "Damage");
    m_tooltip = SceneObjectUtil::FindComponentInChildren<Text>(this, "Tooltip");
    m_touch = SceneObjectUtil::FindComponentInChildren<Button>(this, "Touch");
    if (m_touch) {
        // Init is public and also runs on creation; clearing first keeps a second run from adding
        // another close handler.
        m_touch->onClick.Clear();
        m_touch->onClick.Add([this] { OnCloseClicked(); });
    }
}

void CardInfoDialog::OnDestroy() { GetWorld().UnregisterService<ICardInfoDialog>(*this); }

void CardInfoDialog::Show() {
    UIUtil::SetVisible(*this, true);
    // Sampled only at opening: a dialog opened with nothing held stays until it is tapped, and a
    // later press doesn't change that.
    m_closeOnRelease = IsPointerHeld();
}

void CardInfoDialog::Hide() {
    UIUtil::SetVisible(*this, false);
    m_closeOnRelease = false;
}

// The release reaches the held control first (which ignores it while the
// dialog is open), so lifting the finger never also plays a turn.
void CardInfoDialog::OnUpdate() {
    if (m_closeOnRelease && !IsPointerHeld()) {
        Hide();
    }
}

bool CardInfoDialog::IsPointerHeld() const { return GetWorld().Events().IsAnyPointerDown(); }

bool CardInfoDialog::IsVisible() const { return UIUtil::IsVisible(*this); }

void CardInfoDialog::OnCloseClicked() {
    GVar::Sound().PlayClick(false);
    Hide();
}

std::string CardInfoDialog::TooltipOf(const DataCard& data) {
    const DataLoader& loader = GVar::Data();
    // The loaded table is asked first; the card's own tooltip serves when the table is absent or
    // lacks the key.
    DataTooltipRef tooltip = loader.Tooltips ? loader.Tooltips->Find(data.tooltip) : nullptr;
    if (!tooltip) {
        tooltip = data.Tooltip;
    }
    return tooltip ? tooltip->text : "";
}

void CardInfoDialog::SetCard(ICard& card) {
    if (m_image) {
        m_image->sprite = card.View().Sprite();
    }
    const DataTextGroup& texts = GVar::Texts();
    // The order of these calls matters, because SetText moves each shown line to the end of its
    // parent.
    SetText(m_hp, texts.Find("info_hp"), card.HP(), true);
    SetText(m_armor, texts.Find("info_armor"), card.Armor(), true);
    SetText(m_damage, texts.Find("info_damage"), card.Damage(), false);
    if (m_tooltip) {
        m_tooltip->text = card.Data() ? TooltipOf(*card.Data()) : "";
    }
}

void CardInfoDialog::SetText(Text* text, const std::string& prefix, const CardStatRef& stat, bool showMax) {
    if (!text) {
        return;
    }
    const ClampedIntRef total = stat ? stat->GetTotal() : nullptr;
    // A card without this statistic, or with a maximum of 0, gets a dash, and its line is not
    // moved.
    if (!total || total->max <= 0) {
        text->text = TextFormat::Format("{0} : -", prefix);
        return;
    }
    if (m_parent) {
        // Shown statistics line up in the order they were filled.
        text->Object().SetParent(m_parent);
        // The count already includes this line after SetParent: with four children it goes to
        // index 3, the last place.
        text->Object().SetSiblingIndex(static_cast<int>(m_parent->ChildCount()) - 1);
    }
    // HP and armour show both numbers, such as 12 / 20; damage shows the current value alone.
    text->text = showMax ? TextFormat::Format("{0} : {1} / {2}", prefix, total->value, total->max)
                         : TextFormat::Format("{0} : {1}", prefix, total->value);
}

void CardInfoDialog::Set(const SpriteRef& sprite, int hp, int armor, int damage, const std::string& tooltip) {
    if (m_image) {
        m_image->sprite = sprite;
    }
    const DataTextGroup& texts = GVar::Texts();
    // Unlike SetText, this leaves each line where it is, so an order set by an earlier SetCard
    // remains. Zero and negative values show as a dash, which is how callers mark a statistic that
    // doesn't apply.
    const auto line = [](Text* text, const std::string& prefix, int value) {
        if (text) {
            text->text = TextFormat::Format("{0} : {1}", prefix, value > 0 ? std::to_string(value) : "-");
        }
    };
    line(m_hp, texts.Find("info_hp"), hp);
    line(m_armor, texts.Find("info_armor"), armor);
    line(m_damage, texts.Find("info_damage"), damage);
    if (m_tooltip) {
        m_tooltip->text = tooltip;
    }
}

void CardInfoDialog::SetConsume(const IConsume& consume) {
    const DataCardRef& data = consume.Data();
    // Without data the dialog keeps what it showed before.
    if (!data) {
        return;
    }
    // Only a potion's number is shown, as HP; other consumables get three dashes and their
    // description.
    const int hp = data->Type == eCardType::Potion ? consume.Number() : 0;
    Set(data->Sprite, hp, 0, 0, TooltipOf(*data));
}

void CardInfoDialog::SetItemBuy(const DataItemGoods& goods) {
    // The type decides which line gets the value, so at most one is filled: a shield worth 4 shows
    // armour 4 and dashes for HP and damage.
    const int damage = goods.Type == eCardType::Weapon ? goods.value : 0;
    const int armor = goods.Type == eCardType::Shield ? goods.value : 0;
    const int hp = goods.Type == eCardType::Potion ? goods.value : 0;
    // Same order as in TooltipOf: the table first, then the goods' own tooltip, then empty text.
    DataTooltipRef tooltip = GVar::Data().Tooltips ? GVar::Data().Tooltips->Find(goods.tooltip) : nullptr;
    if (!tooltip) {
        tooltip = goods.Tooltip;
    }
    Set(goods.Sprite, hp, armor, damage, tooltip ? tooltip->text : "");
}

/*
 * Shows one set of goods with its picture, effect and price, and reports taps to whoever set the
 * click handler. SetData looks up the parts, stores the goods and redraws everything; SetRandom
 * may then turn the same slot into the surprise, which hides what the goods are. Both end by
 * dimming the slot if the hero cannot use or afford it. The slot changes neither gold nor
 * inventory, and its selected state lives in the visibility of the "Select" image.
 */
#include "stage/ItemBuySlot.h"

#include "board/CardStat.h"
#include "cards/CardHero.h"
#include "cards/IInventory.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "ui/PointerEvent.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/ICardInfoDialog.h"
#include "view/SystemMessage.h"

namespace {

constexpr float kDisabledAlpha = 0.5f;
constexpr float kMessageSec = 2.0f;

const char* EffectKey(eCardType type) {
    switch (type) {
        case eCardType::Potion: return "itembuy_potion_format";
        case eCardType::Shield: return "itembuy_shield_format";
        case eCardType::Weapon: return "itembuy_weapon_format";
        case eCardType::Heart: return "itembuy_heart_format";
        case eCardType::Gold: return "itembuy_gold_format";
        default: return "";
    }
}

// Keyed by the kind the stage reports as given, not by the slot's own goods: a potion paid out as
// gold is announced with "itembuy_gold_get".
const char* GetKey(eCardType type) {
    switch (type) {
        case eCardType::Potion: return "itembuy_potion_get";
        case eCardType::Shield: return "itembuy_shield_get";
        case eCardType::Weapon: return "itembuy_weapon_get";
        case eCardType::Heart: return "itembuy_heart_get";
        case eCardType::Gold: return "itembuy_gold_get";
        default: return "";
    }
}

}  // namespace

eCardType ItemBuySlot::Type() const { return m_data ? m_data->Type : eCardType::None; }

void ItemBuySlot::FindParts() {
    // The slot's parts do not change once they are all there: they are looked for until then.
    if (m_button && m_pointer && m_image && m_select && m_priceText && m_effectText) {
        return;
    }
    SceneObject* buttonObject = SceneObjectUtil::FindObjectInChildren(this, "Button");
    // The button and the pointer events must sit on the same "Button" object; without that object
    // both stay null and the slot takes no taps.
    m_button = buttonObject ? buttonObject->GetComponent<Button>() : nullptr;
    m_pointer = buttonObject ? buttonObject->GetComponent<PointerEvent>() : nullptr;
    m_image = SceneObjectUtil::FindComponentInChildren<Image>(this, "Image");
    m_select = SceneObjectUtil::FindComponentInChildren<Image>(this, "Select");
    m_priceText = SceneObjectUtil::FindComponentInChildren<Text>(this, "Coin");
    m_effectText = SceneObjectUtil::FindComponentInChildren<Text>(this, "Effect");
}

void ItemBuySlot::Initialize() {
    FindParts();
    if (m_pointer) {
        // Taps and holds arrive through the PointerEvent; the Button gets no listener here and
        // only follows SetEnable.
        m_pointer->SetCallback(nullptr, nullptr, [this](const PointerEventData& data) { OnPointerClick(data); },
                               nullptr, [this] { OnPointerHold(); });
    }
    Select(false);
    m_stage = GetWorld().Service<Stage>();
    m_infoDialog = GetWorld().Service<ICardInfoDialog>();
}

void ItemBuySlot::SetData(const DataItemGoodsRef& goods) {
    Initialize();
    m_data = goods;
    m_random = false;
    // Read anew for each offer, because a restart removes the cards and deals a new board, so a
    // hero kept from an earlier run could be gone.
    m_hero = m_stage && m_stage->Cards() ? m_stage->Cards()->Hero : nullptr;
    SetImage(m_data ? m_data->Sprite : nullptr);
    SetEffectText();
    SetPriceText();
    SetEnable(IsAvailable());
}

// Relies on an earlier SetData for the parts, the stage and the goods. Those goods stay hidden,
// but IsAvailable still needs them: a surprise slot without goods is shown disabled.
void ItemBuySlot::SetRandom() {
    m_random = true;
    m_hero = m_stage && m_stage->Cards() ? m_stage->Cards()->Hero : nullptr;
    SetImage(RandomImage);
    SetEffectText();
    SetPriceText();
    SetEnable(IsAvailable());
}

void ItemBuySlot::SetImage(const SpriteRef& sprite) {
    if (m_image) {
        m_image->sprite = sprite;
    }
}

void ItemBuySlot::Select(bool on) {
    if (m_select) {
        UIUtil::SetVisible(*m_select, on);
    }
}

// A slot without its "Select" image can never count as selected, so OK would find nothing to take
// there.
bool ItemBuySlot::IsSelected() const { return m_select && UIUtil::IsVisible(*m_select); }

void ItemBuySlot::SetEffectText() {
    if (!m_effectText) {
        return;
    }
    // Cleared first so that a slot without goods does not keep the text of the previous offer.
    m_effectText->text.clear();
    if (m_random) {
        m_effectText->text = GVar::Texts().Find("itembuy_random");
    } else if (m_data) {
        m_effectText->text = TextFormat::Format(GVar::Texts().Find(EffectKey(m_data->Type)), m_data->value);
    }
}

void ItemBuySlot::SetPriceText() {
    if (!m_priceText) {
        return;
    }
    m_priceText->text.clear();
    // The surprise slot is free and shows no price.
    if (!m_random && m_data) {
        m_priceText->text = TextFormat::Format(GVar::Texts().Find("itembuy_price"), m_data->price);
    }
}

void ItemBuySlot::SetEnable(bool on) {
    if (m_button) {
        UIUtil::SetEnable(*m_button, on);
    }
    const float alpha = on ? 1.0f : kDisabledAlpha;
    if (m_image) {
        UIUtil::SetAlpha(*m_image, alpha);
    }
    if (m_priceText) {
        UIUtil::SetAlpha(*m_priceText, alpha);
    }
}

// Decides how the slot looks when it is filled; the stage checks the price again when the slot is
// taken. The order of the tests matters: missing goods rule out even the surprise slot, and the
// surprise slot passes before its price is compared, since it is free.
bool ItemBuySlot::IsAvailable() const {
    if (!m_data) {
        return false;
    }
    if (m_random) {
        return true;
    }
    if (!m_hero) {
        return false;
    }
    // A potion that can neither heal nor be carried is of no use.
    if (m_data->Type == eCardType::Potion && m_hero->HP()->IsMax() && m_hero->Inventory()->IsFull()) {
        return false;
    }
    // The exact price is enough: with a price of 50, 50 gold passes and 49 does not, the same
    // limit as in Stage::TakeOffer.
    return static_cast<int>(*m_hero->Gold()) >= m_data->price;
}

void ItemBuySlot::ShowSystemMessage(eCardType type, int value) {
    // The message belongs to the stage, not to the dialog, which hides itself right after this
    // call.
    SystemMessage* message = m_stage ? m_stage->GetSystemMessage() : nullptr;
    if (message) {
        message->Show(TextFormat::Format(GVar::Texts().Find(GetKey(type)), value), Color::White(), kMessageSec);
    }
}

void ItemBuySlot::OnPointerClick(const PointerEventData&) {
    // The slot does not select itself: the dialog's handler does, as it must also clear the mark
    // on the other slots.
    if (m_handler) {
        m_handler(*this);
    }
}

void ItemBuySlot::OnPointerHold() {
    // The surprise slot keeps its goods secret.
    if (m_random || !m_data) {
        return;
    }
    // Holding shows details without selecting the slot, since the click handler is not called.
    GVar::Sound().PlayClick(false);
    if (m_infoDialog) {
        m_infoDialog->Init();
        m_infoDialog->SetItemBuy(*m_data);
        m_infoDialog->Show();
    }
}

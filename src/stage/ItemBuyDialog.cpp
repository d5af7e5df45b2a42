/*
 * Fills the slots of the item offer, marks the one the player taps, and turns the OK and Close
 * presses into commands for the stage. SetOffer looks up the parts and the stage again before it
 * writes the goods into the slots. No gold or goods change hands here: the stage does that as it
 * applies the command, then calls ShowTaken. Which slot is selected is not stored but read back
 * from the slots.
 */
#include "stage/ItemBuyDialog.h"

#include "command/Command.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "stage/ItemBuySlot.h"
#include "stage/Stage.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void ItemBuyDialog::FindParts() {
    // The dialog's parts do not change once they are all there: they are looked for until then.
    if (m_ok && m_close && m_currentCoinText && m_slots.size() >= ItemOffer::kSlots) {
        return;
    }
    m_ok = SceneObjectUtil::FindComponentInChildren<Button>(this, "OK");
    m_close = SceneObjectUtil::FindComponentInChildren<Button>(this, "Close");
    m_currentCoinText = SceneObjectUtil::FindComponentInChildren<Text>(this, "Message");
    m_slots.clear();
    if (SceneObject* items = SceneObjectUtil::FindObjectInChildren(this, "Items")) {
        items->GetComponentsInChildren(m_slots);
    }
}

void ItemBuyDialog::Initialize() {
    FindParts();
    if (m_ok) {
        // Initialize runs at creation and again for every offer, so the old handlers are dropped
        // first; otherwise one press would run OnOK several times.
        m_ok->onClick.Clear();
        m_ok->onClick.Add([this] { OnOK(); });
        m_ok->interactable = false;
    }
    if (m_close) {
        m_close->onClick.Clear();
        m_close->onClick.Add([this] { RequestClose(); });
    }
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // A slot's position in this list is also its place in ItemOffer::goods and the number sent
        // in the offer command.
        m_slots[i]->SetIndex(static_cast<int>(i));
        m_slots[i]->SetClickHandler([this](ItemBuySlot& slot) { OnSlotClick(slot); });
    }
    m_stage = GetWorld().Service<Stage>();
}

void ItemBuyDialog::Show() { UIUtil::SetVisible(*this, true); }

void ItemBuyDialog::Hide() { UIUtil::SetVisible(*this, false); }

bool ItemBuyDialog::IsVisible() const { return UIUtil::IsVisible(*this); }

void ItemBuyDialog::OnFixedUpdate() {
    if (m_ok) {
        m_ok->interactable = GetSelected() != nullptr;
    }
}

void ItemBuyDialog::SetOffer(const ItemOffer& offer) {
    Initialize();
    SetMessage();
    m_data = offer.data;
    if (!m_data || m_slots.size() < ItemOffer::kSlots) {
        return;
    }
    for (std::size_t i = 0; i < ItemOffer::kSlots; ++i) {
        m_slots[i]->SetData(offer.goods[i]);
    }
    // Must follow SetData, which turns the surprise mark off and stores the goods that SetRandom
    // keeps.
    m_slots[ItemOffer::kSurpriseSlot]->SetRandom();
    DeselectAll();
}

void ItemBuyDialog::SetMessage() {
    if (m_currentCoinText && m_stage) {
        m_currentCoinText->text = TextFormat::Format(GVar::Texts().Find("itembuy_message"), m_stage->Props().Gold);
    }
}

void ItemBuyDialog::Select(ItemBuySlot& slot) {
    DeselectAll();
    slot.Select(true);
}

void ItemBuyDialog::DeselectAll() {
    for (ItemBuySlot* slot : m_slots) {
        slot->Select(false);
    }
}

ItemBuySlot* ItemBuyDialog::GetSelected() const {
    for (ItemBuySlot* slot : m_slots) {
        if (slot->IsSelected()) {
            return slot;
        }
    }
    return nullptr;
}

void ItemBuyDialog::OnSlotClick(ItemBuySlot& slot) {
    GVar::Sound().PlayClick(false);
    // Unavailable slots can be selected too; taking one tests the price again.
    Select(slot);
}

void ItemBuyDialog::OnOK() {
    ItemBuySlot* slot = GetSelected();
    Stage* stage = m_stage ? m_stage : GetWorld().Service<Stage>();
    if (!slot || !stage) {
        GVar::Sound().PlayMiss();
        return;
    }
    // A refusal leaves the dialog open: with 30 gold and a price of 50, the stage's TakeOffer
    // gives nothing and ShowTaken is not called.
    stage->Give(Command::Offer(slot->Index));
}

// The kind and value come from the stage because they can differ from the slot's goods: a potion
// that does not fit is paid out as gold.
void ItemBuyDialog::ShowTaken(int index, eCardType kind, int value) {
    if (index >= 0 && index < static_cast<int>(m_slots.size())) {
        m_slots[static_cast<std::size_t>(index)]->ShowSystemMessage(kind, value);
    }
    Hide();
}

void ItemBuyDialog::RequestClose() {
    GVar::Sound().PlayClick(false);
    // Leaving is confirmed in the screen's yes/no dialog; a screen without one
    // (the headless sessions) takes the "yes" answer at once. Nothing is taken.
    Stage* stage = m_stage ? m_stage : GetWorld().Service<Stage>();
    if (!stage) {
        return;
    }
    if (m_closeQuestion) {
        m_closeQuestion(*stage);
        return;
    }
    // The stage hides the dialog as it clears its own open-offer flag; calling Hide here instead
    // would leave that flag set.
    stage->Give(Command::OfferClose());
}

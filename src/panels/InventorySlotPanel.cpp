/*
 * Drives one inventory slot on the play screen: it shows the item's picture and number, sends a
 * tap to the stage as an item command, and opens the info dialog on a hold. SetOwner looks up the
 * item at Index and hands it to SetConsume, which does all the redrawing. The slot never uses up
 * the item itself.
 */
#include "panels/InventorySlotPanel.h"

#include "cards/ICard.h"
#include "cards/IConsume.h"
#include "cards/IInventory.h"
#include "command/Command.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataCard.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "panels/CardInfoDialog.h"
#include "stage/Stage.h"
#include "ui/PointerEvent.h"
#include "ui/SceneObjectUtil.h"
#include "ui/TextureUtil.h"
#include "ui/UIUtil.h"
#include "view/Scaler.h"

void InventorySlotPanel::Init() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    m_button = SceneObjectUtil::FindComponentInChildren<Button>(this, "Button");
    if (m_button) {
        SceneObject& button = m_button->Object();
        PointerEvent::OnTapAndHold(button, [this] { OnPointerClick(); }, [this] { OnPointerHold(); });
        m_buttonImage = button.GetComponent<Image>();
        m_slotText = button.GetComponentInChildren<Text>();
    }
    m_scaler = Object().GetComponent<Scaler>();
    m_infoDialog = UIUtil::FindDialog<CardInfoDialog>(GetWorld());
}

void InventorySlotPanel::SetOwner(ICard* owner) {
    // Init runs once, and both setters call it, so a slot can be filled before its own creation
    // step has run.
    Init();
    m_owner = owner;
    IInventory* inventory = owner ? owner->Inventory() : nullptr;
    SetConsume(inventory ? inventory->GetSlot(Index) : nullptr);
}

void InventorySlotPanel::SetConsume(IConsume* consume) {
    Init();
    // Compared before m_consume is overwritten: empty to filled starts the scaler, while a new
    // number or another item in a filled slot does not.
    const bool arrived = consume && !m_consume;
    // The hold handler dereferences this pointer later, so the item must stay alive until the slot
    // is given another one or null.
    m_consume = consume;
    if (consume) {
        SetSprite(consume->Data() ? consume->Data()->Sprite : nullptr);
        SetColor(Color::White());
        SetText(std::to_string(consume->Number()));
    } else {
        SetSprite(TextureUtil::emptySprite());
        SetColor(Color::Clear());
        SetText("");
    }
    if (arrived && m_scaler) {
        m_scaler->StartUpdate();
    }
}

void InventorySlotPanel::OnFixedUpdate() {
    if (m_button) {
        // Worked out anew on each fixed update, because the owner can die without any call to this
        // slot.
        m_button->interactable = m_consume && m_owner && m_owner->IsAlive();
    }
}

void InventorySlotPanel::OnPointerClick() {
    // Without a stage there is nobody to take the command, so the tap only plays the miss sound.
    if (Stage* stage = GetWorld().Service<Stage>()) {
        stage->Give(Command::Item(Index));
        return;
    }
    GVar::Sound().PlayMiss();
}

void InventorySlotPanel::OnPointerHold() {
    if (!m_consume) {
        return;
    }
    GVar::Sound().PlayClick(false);
    if (m_infoDialog) {
        // The dialog's widget pointers start as null, so Init comes before filling it, and Show
        // comes last so that it opens with this item's details.
        m_infoDialog->Init();
        m_infoDialog->SetConsume(*m_consume);
        m_infoDialog->Show();
    }
}

void InventorySlotPanel::SetSprite(const SpriteRef& sprite) {
    if (m_buttonImage) {
        m_buttonImage->sprite = sprite;
    }
}

void InventorySlotPanel::SetColor(Color color) {
    if (m_buttonImage) {
        m_buttonImage->color = color;
    }
}

void InventorySlotPanel::SetText(std::string text) {
    if (m_slotText) {
        m_slotText->text = std::move(text);
    }
}

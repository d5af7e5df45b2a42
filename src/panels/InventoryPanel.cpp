/*
 * Finds the slot panels by name and passes the owner and the items on to them. Both setters run
 * Init first, so they also work before OnCreate.
 */
#include "panels/InventoryPanel.h"

#include "core/GameInstance.h"
#include "core/TextFormat.h"
#include "panels/InventorySlotPanel.h"
#include "ui/SceneObjectUtil.h"

void InventoryPanel::Init() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    for (int i = 1; i <= GameInstance::InventorySlotCount; ++i) {
        // A missing child is skipped, so a slot's place in the list may differ from its index.
        if (auto* slot = SceneObjectUtil::FindComponentInChildren<InventorySlotPanel>(this, TextFormat::Format("Slot{0}", i))) {
            m_slots.push_back(slot);
        }
    }
}

InventorySlotPanel* InventoryPanel::SlotAt(int index) const {
    for (InventorySlotPanel* slot : m_slots) {
        // Matched by the slot's own Index for that reason.
        if (slot->Index == index) {
            return slot;
        }
    }
    return nullptr;
}

void InventoryPanel::SetOwner(ICard* owner) {
    Init();
    for (InventorySlotPanel* slot : m_slots) {
        slot->SetOwner(owner);
    }
}

void InventoryPanel::SetSlot(int index, IConsume* consume) {
    Init();
    // An index without a slot is ignored.
    if (InventorySlotPanel* slot = SlotAt(index)) {
        slot->SetConsume(consume);
    }
}

#pragma once

#include "engine/Component.h"
#include "view/IInventoryPanel.h"

#include <vector>

class InventorySlotPanel;

// The hero's inventory on the play screen: the children "Slot1" to "Slot3",
// filled by the hero's inventory view.
class InventoryPanel : public Component, public IInventoryPanel {
public:
    // Collects the slots; runs once.
    void Init();
    void SetOwner(ICard* owner) override;
    // The slot showing inventory slot `index` (from 0) shows `consume`.
    void SetSlot(int index, IConsume* consume) override;

    const std::vector<InventorySlotPanel*>& Slots() const { return m_slots; }
    InventorySlotPanel* SlotAt(int index) const;

protected:
    void OnCreate() override { Init(); }

private:
    bool m_initialized = false;
    std::vector<InventorySlotPanel*> m_slots;
};

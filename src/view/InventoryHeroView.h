#pragma once

#include "cards/IInventoryView.h"
#include "engine/Component.h"

class IInventory;
class IInventoryPanel;

// Passes the hero's inventory changes on to the screen's inventory panel;
// without a panel (headless) it passes them nowhere.
class InventoryHeroView : public Component, public IInventoryView {
public:
    void SetOwner(ICard* owner) override;
    void RefreshSlotRange(int from, int to) override;

protected:
    // Finds the inventory on the same object and subscribes to its slot changes.
    void OnCreate() override;

private:
    IInventory* m_inventory = nullptr;
    IInventoryPanel* m_panel = nullptr;
};

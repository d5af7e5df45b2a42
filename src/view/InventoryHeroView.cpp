/*
 * Copies changed slots from the inventory on the same object to the panel found in the world, and
 * does nothing where either is missing.
 */
#include "view/InventoryHeroView.h"

#include "cards/IInventory.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "ui/UIUtil.h"
#include "view/IInventoryPanel.h"

void InventoryHeroView::SetOwner(ICard* owner) {
    if (m_panel) {
        m_panel->SetOwner(owner);
    }
}

// Both ends are included: 2 to 4 refreshes three slots, 2 to 2 one, and a reversed range none.
void InventoryHeroView::RefreshSlotRange(int from, int to) {
    if (!m_panel || !m_inventory) {
        return;
    }
    for (int index = from; index <= to; ++index) {
        m_panel->SetSlot(index, m_inventory->GetSlot(index));
    }
}

void InventoryHeroView::OnCreate() {
    m_inventory = Object().GetComponent<IInventory>();
    if (m_inventory) {
        m_inventory->AddListener([this](int from, int to) { RefreshSlotRange(from, to); });
    }
    m_panel = UIUtil::FindDialog<IInventoryPanel>(GetWorld());
}

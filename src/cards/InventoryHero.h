#pragma once

#include "cards/IInventory.h"
#include "engine/Component.h"

#include <vector>

// The hero's item slots. Items go into the lowest free slot and are never
// moved between slots; every change reports its slot as (i, i).
class InventoryHero : public Component, public IInventory {
public:
    // Turn-driven, not frame-driven: no per-frame hooks.
    bool HasFrameHooks() const override { return false; }

    InventoryHero();

    int ItemCount() const override;
    int MaxCount() const override { return m_maxCount; }
    IInventoryView* View() const override { return m_view; }
    void SetOwner(ICard* owner) override;
    bool Add(IConsumeRef consume) override;
    void Throw(int index) override;
    void Clear() override;
    bool Use(int index) override;
    IConsume* GetSlot(int index) const override;
    bool IsValidIndex(int index) const override;
    bool IsFull() const override;
    DelegateHandle AddListener(InventorySlotChangedDelegate::Function onChanged) override;
    void NotifyChange(int index) override;

protected:
    // Attaches the view that passes the slot changes on to the inventory panel.
    void OnCreate() override;

private:
    int m_maxCount;
    IInventoryView* m_view = nullptr;
    ICard* m_owner = nullptr;
    std::vector<IConsumeRef> m_slots;
    InventorySlotChangedDelegate m_onChanged;
};

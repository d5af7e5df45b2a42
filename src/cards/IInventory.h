#pragma once

#include "cards/IConsume.h"
#include "engine/Delegate.h"

class ICard;
class IInventoryView;

// (from, to) slot indices of a change.
using InventorySlotChangedDelegate = MulticastDelegate<int, int>;

// The hero's item slots.
class IInventory {
public:
    virtual ~IInventory() = default;
    virtual int ItemCount() const = 0;
    virtual int MaxCount() const = 0;
    virtual IInventoryView* View() const = 0;
    virtual void SetOwner(ICard* owner) = 0;
    virtual bool Add(IConsumeRef consume) = 0;
    virtual void Throw(int index) = 0;
    virtual void Clear() = 0;
    virtual bool Use(int index) = 0;
    // The item in slot `index`, or none (also outside the slots).
    virtual IConsume* GetSlot(int index) const = 0;
    virtual bool IsValidIndex(int index) const = 0;
    virtual bool IsFull() const = 0;
    virtual DelegateHandle AddListener(InventorySlotChangedDelegate::Function onChanged) = 0;
    virtual void NotifyChange(int index) = 0;
};

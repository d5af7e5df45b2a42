#pragma once

class ICard;

// Passes the hero's inventory changes on to the inventory panel.
class IInventoryView {
public:
    virtual ~IInventoryView() = default;
    virtual void SetOwner(ICard* owner) = 0;
    virtual void RefreshSlotRange(int from, int to) = 0;
};

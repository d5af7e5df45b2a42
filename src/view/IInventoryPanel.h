#pragma once

class ICard;
class IConsume;

// The inventory slots of the play screen.
class IInventoryPanel {
public:
    virtual ~IInventoryPanel() = default;
    virtual void SetOwner(ICard* owner) = 0;
    virtual void SetSlot(int index, IConsume* consume) = 0;
};

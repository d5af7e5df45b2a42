#pragma once

#include <memory>

class DataCard;

// An item carried in the hero's inventory.
class IConsume {
public:
    virtual ~IConsume() = default;
    virtual const std::shared_ptr<DataCard>& Data() const = 0;
    // The count shown on the slot.
    virtual int Number() const = 0;
    // Applies the item to its owner; false when it would do nothing.
    virtual bool Use() = 0;
};

using IConsumeRef = std::shared_ptr<IConsume>;

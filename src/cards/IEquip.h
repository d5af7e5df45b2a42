#pragma once

#include "board/ClampedInt.h"
#include "cards/eEquipType.h"

#include <memory>

class DataCard;

// A piece of equipment the hero wears: the bonuses it lends (shared with the
// wearer's statistics, so wear on the statistic is wear on the piece).
class IEquip {
public:
    virtual ~IEquip() = default;
    virtual eEquipType Type() const = 0;
    virtual const ClampedIntRef& HP() const = 0;
    virtual const ClampedIntRef& Damage() const = 0;
    virtual const ClampedIntRef& Armor() const = 0;
    virtual const std::shared_ptr<DataCard>& Data() const = 0;
    // Takes over what is left of `other`, the piece this one replaces.
    virtual void Append(const IEquip& other) = 0;
};

using IEquipRef = std::shared_ptr<IEquip>;

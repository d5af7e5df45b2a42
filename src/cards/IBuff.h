/*
 * Lets a card hold lasting effects without knowing their kind, sharing them as IBuffRef and
 * finding them by type.
 */
#pragma once

#include "cards/eBuffType.h"

#include <memory>

class ICard;

// A lasting effect counted in turns (poison).
class IBuff {
public:
    virtual ~IBuff() = default;
    virtual eBuffType Type() const = 0;
    virtual int TotalDuration() const = 0;
    // CardPoison multiplies this by the tick damage to weigh a new poison.
    virtual int RemainDuration() const = 0;
    virtual ICard* Target() const = 0;
    virtual int DisplayNumber() const = 0;
    virtual bool IsStarted() const = 0;
    virtual bool IsExpired() const = 0;
    virtual void OnTurnChanged() = 0;
};

using IBuffRef = std::shared_ptr<IBuff>;

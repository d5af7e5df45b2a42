#pragma once

#include "cards/BuffBase.h"

// Poison: the target loses TickDamage HP at every tick.
class BuffPoison : public BuffBase {
public:
    BuffPoison(int turns, ICard* target, int tickDamage, bool started);

    eBuffType Type() const override { return eBuffType::Poison; }
    int DisplayNumber() const override { return m_displayNumber; }
    int TickDamage() const { return m_tickDamage; }

protected:
    void BuffImpl() override;

private:
    int m_tickDamage;
    int m_displayNumber;
};

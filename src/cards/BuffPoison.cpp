/*
 * Takes the tick damage off the target's HP, then notifies its listeners; passing started as true
 * makes the next turn change tick already.
 */
#include "cards/BuffPoison.h"

#include "cards/ICard.h"

BuffPoison::BuffPoison(int turns, ICard* target, int tickDamage, bool started)
    : BuffBase(turns, target), m_tickDamage(tickDamage), m_displayNumber(tickDamage) {
    SetStarted(started);
}

void BuffPoison::BuffImpl() {
    Target()->HP()->Remove(m_tickDamage);
    Target()->NotifyDataChange();
}

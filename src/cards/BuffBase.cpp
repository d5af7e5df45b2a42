#include "cards/BuffBase.h"

BuffBase::BuffBase(int turns, ICard* target) : m_totalDuration(turns), m_remainDuration(turns), m_target(target) {}

void BuffBase::OnTurnChanged() {
    // The turn change that follows the buff's application only starts it.
    if (!m_started) {
        m_started = true;
        return;
    }
    const int before = m_remainDuration;
    m_remainDuration = before - 1;
    if (before > 0) {
        BuffImpl();
    }
}

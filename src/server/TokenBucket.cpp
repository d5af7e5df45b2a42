/*
 * No timer refills a bucket: TokensAt works out the balance from the time since m_updated, and
 * Take stores it before it spends.
 */
#include "server/TokenBucket.h"

#include <algorithm>

double TokenBucket::TokensAt(Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - m_updated).count();
    return std::min(m_rate.capacity, m_tokens + std::max(0.0, seconds) * m_rate.perSecond);
}

double TokenBucket::Take(double cost, Clock::time_point now) {
    // A cost above the capacity is a whole bucket's worth.
    cost = std::min(cost, m_rate.capacity);
    m_tokens = TokensAt(now);
    // An earlier `now` must not move m_updated back, or the same seconds would be credited twice.
    m_updated = std::max(m_updated, now);
    if (m_tokens >= cost) {
        m_tokens -= cost;
        return 0.0;
    }
    const double missing = cost - m_tokens;
    // The floor of 1 ms keeps a refusal from reading as 0, which means granted.
    return m_rate.perSecond > 0.0 ? std::max(missing / m_rate.perSecond, 1e-3) : 3600.0;
}

bool TokenBucket::IsFull(Clock::time_point now) const { return TokensAt(now) >= m_rate.capacity; }

#include "server/ThrottleTable.h"

double ThrottleTable::Take(const std::string& key, double cost, TokenBucket::Clock::time_point now) {
    std::lock_guard guard(m_lock);
    TokenBucket& bucket = m_buckets.Touch(key, [&] { return TokenBucket(m_rate, now); });
    const double wait = bucket.Take(cost, now);
    // A full bucket is as good as a new one: forgetting it keeps the table small.
    if (wait == 0.0 && bucket.IsFull(now)) {
        m_buckets.Erase(key);
    }
    return wait;
}

std::size_t ThrottleTable::Size() const {
    std::lock_guard guard(m_lock);
    return m_buckets.Size();
}

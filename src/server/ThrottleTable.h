#pragma once

#include "server/RecentKeys.h"
#include "server/TokenBucket.h"

#include <mutex>
#include <string>

// One token bucket per key (an address, an account, a uid), all with the
// same rate, bounded in number. Safe to use from several threads.
class ThrottleTable {
public:
    ThrottleTable(TokenBucket::Rate rate, std::size_t maxKeys) : m_rate(rate), m_buckets(maxKeys) {}

    // 0 when `key` may go ahead (its bucket paid `cost`); else the seconds it must wait.
    double Take(const std::string& key, double cost = 1.0,
                TokenBucket::Clock::time_point now = TokenBucket::Clock::now());
    std::size_t Size() const;

private:
    TokenBucket::Rate m_rate;
    mutable std::mutex m_lock;
    RecentKeys<TokenBucket> m_buckets;
};

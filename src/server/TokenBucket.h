#pragma once

#include <chrono>

// A token bucket: holds up to `capacity` tokens, gains `perSecond` a second,
// and an action that costs tokens may go ahead only while enough are there.
// Not thread-safe: the ThrottleTable that owns it locks around it.
class TokenBucket {
public:
    using Clock = std::chrono::steady_clock;

    struct Rate {
        double capacity = 1.0;
        double perSecond = 1.0;
    };

    TokenBucket(Rate rate, Clock::time_point now) : m_rate(rate), m_tokens(rate.capacity), m_updated(now) {}

    // Takes `cost` tokens when there are as many; answers 0 then. Otherwise
    // takes none and answers the seconds until there will be.
    double Take(double cost, Clock::time_point now);
    // Full again: as good as a bucket never used, so it may be forgotten.
    bool IsFull(Clock::time_point now) const;

private:
    double TokensAt(Clock::time_point now) const;

    Rate m_rate;
    double m_tokens;
    Clock::time_point m_updated;
};

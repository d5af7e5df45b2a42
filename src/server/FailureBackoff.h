#pragma once

#include "server/RecentKeys.h"
#include "server/TokenBucket.h"

#include <mutex>
#include <string>

// Wrong passwords per account: the first few are free, then each one makes
// the account wait before the next try, twice as long as the one before, up
// to a ceiling. A right password clears the count. Safe to use from several threads.
class FailureBackoff {
public:
    using Clock = TokenBucket::Clock;

    struct Settings {
        int freeFailures = 3;
        double firstDelaySeconds = 1.0;
        double maxDelaySeconds = 900.0;
        std::size_t maxKeys = 100000;
    };

    explicit FailureBackoff(Settings settings) : m_settings(settings), m_entries(settings.maxKeys) {}

    // 0 when `key` may try now; else the seconds until it may.
    double Wait(const std::string& key, Clock::time_point now = Clock::now());
    void Fail(const std::string& key, Clock::time_point now = Clock::now());
    void Succeed(const std::string& key);

private:
    struct Entry {
        int failures = 0;
        Clock::time_point last{};
        Clock::time_point until{};
    };

    Settings m_settings;
    std::mutex m_lock;
    RecentKeys<Entry> m_entries;
};

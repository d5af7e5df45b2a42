/*
 * Tracks a streak of failures per key, guarded by one mutex. Fail lengthens the streak and moves
 * the time until which Wait reports a delay, while Succeed drops the entry, so the next failure
 * counts as the first.
 */
#include "server/FailureBackoff.h"

#include <algorithm>
#include <cmath>

double FailureBackoff::Wait(const std::string& key, Clock::time_point now) {
    std::lock_guard guard(m_lock);
    const Entry* entry = m_entries.Find(key);
    if (!entry || entry->until <= now) {
        return 0.0;
    }
    return std::chrono::duration<double>(entry->until - now).count();
}

void FailureBackoff::Fail(const std::string& key, Clock::time_point now) {
    std::lock_guard guard(m_lock);
    Entry& entry = m_entries.Touch(key, [] { return Entry{}; });
    // A streak whose last failure is long past starts again, so an old streak is not held forever.
    const auto forgetAfter = std::chrono::duration<double>(2.0 * m_settings.maxDelaySeconds + 60.0);
    if (entry.failures > 0 && now - entry.last > forgetAfter) {
        entry.failures = 0;
    }
    ++entry.failures;
    entry.last = now;
    const int over = entry.failures - m_settings.freeFailures;
    if (over <= 0) {
        return;
    }
    // With the default settings failures 1 to 3 are free, the 4th waits 1 * 2^0 = 1 s, the 5th 2
    // s, and the 14th is cut from 1024 s to 900 s.
    const double delay =
        std::min(m_settings.maxDelaySeconds, m_settings.firstDelaySeconds * std::pow(2.0, std::min(over - 1, 30)));
    entry.until = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
}

void FailureBackoff::Succeed(const std::string& key) {
    std::lock_guard guard(m_lock);
    m_entries.Erase(key);
}

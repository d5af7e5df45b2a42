/*
 * Sends each kind of request to its own ThrottleTable, and failed passwords to a FailureBackoff,
 * with all limits taken from one ThrottleLimits. While m_enabled is false the checks answer 0 and
 * leave the tables untouched. A sign-in takes two calls: SignIn, then SignInFailed or
 * SignInSucceeded with the outcome, which the next SignIn for that account meets in
 * m_failures.Wait.
 */
#include "server/Throttles.h"

#include <algorithm>

Throttles::Throttles(const ThrottleLimits& limits)
    : m_enabled(limits.enabled), m_guessesPerAccount(limits.guessesPerAccount, limits.maxKeys),
      m_guessesPerAddress(limits.guessesPerAddress, limits.maxKeys),
      m_failures({limits.freeFailures, limits.failureDelaySeconds, limits.maxFailureDelaySeconds, limits.maxKeys}),
      m_accounts(limits.accountsPerAddress, limits.maxKeys), m_anonymous(limits.anonymousPerAddress, limits.maxKeys),
      m_events(limits.eventsPerSender, limits.maxKeys), m_writes(limits.writesPerUid, limits.maxKeys) {}

double Throttles::SignIn(const std::string& address, const std::string& account) {
    if (!m_enabled) {
        return 0.0;
    }
    // An account that is waiting out its failures costs the guesser's address nothing more.
    if (const double wait = m_failures.Wait(account); wait > 0.0) {
        return wait;
    }
    // The address pays before the account. A refusal here leaves the account's bucket alone, so an
    // address over its limit cannot use up the guesses of an account.
    if (const double wait = m_guessesPerAddress.Take(address); wait > 0.0) {
        return wait;
    }
    return m_guessesPerAccount.Take(account);
}

void Throttles::SignInFailed(const std::string& account) {
    if (m_enabled) {
        m_failures.Fail(account);
    }
}

void Throttles::SignInSucceeded(const std::string& account) { m_failures.Succeed(account); }

double Throttles::NewAccount(const std::string& address) { return m_enabled ? m_accounts.Take(address) : 0.0; }

double Throttles::Anonymous(const std::string& address) { return m_enabled ? m_anonymous.Take(address) : 0.0; }

// TokenBucket::Take caps the cost at the bucket's capacity: with a capacity of 200, a batch of 500
// events costs 200 instead of waiting forever.
double Throttles::Events(const std::string& sender, std::size_t count) {
    return m_enabled ? m_events.Take(sender, static_cast<double>(count)) : 0.0;
}

double Throttles::Write(const std::string& uid) { return m_enabled ? m_writes.Take(uid) : 0.0; }

#pragma once

#include "server/FailureBackoff.h"
#include "server/ThrottleLimits.h"
#include "server/ThrottleTable.h"

#include <string>

// Every limit of the service on how fast one client may go. Each check
// answers 0 when the request may go ahead, else the seconds the client must
// wait (the route answers 429 with that as Retry-After). Safe to use from
// several threads; memory stays bounded by ThrottleLimits::maxKeys per kind.
class Throttles {
public:
    explicit Throttles(const ThrottleLimits& limits);

    // A password sign-in to `account` from `address`.
    double SignIn(const std::string& address, const std::string& account);
    void SignInFailed(const std::string& account);
    void SignInSucceeded(const std::string& account);
    double NewAccount(const std::string& address);
    double Anonymous(const std::string& address);
    // `count` analytics events from `sender` (a uid, or the address without one).
    double Events(const std::string& sender, std::size_t count);
    double Write(const std::string& uid);

private:
    bool m_enabled;
    ThrottleTable m_guessesPerAccount;
    ThrottleTable m_guessesPerAddress;
    FailureBackoff m_failures;
    ThrottleTable m_accounts;
    ThrottleTable m_anonymous;
    ThrottleTable m_events;
    ThrottleTable m_writes;
};

#pragma once

#include "server/TokenBucket.h"

#include <cstddef>

// How fast one client may go before the service answers 429. The defaults
// leave one player's normal play far below every limit (the embedded
// service uses them) and hold a guesser or a flood to a trickle.
struct ThrottleLimits {
    // Password sign-ins per account name and per client address.
    TokenBucket::Rate guessesPerAccount{10.0, 1.0 / 30.0};
    TokenBucket::Rate guessesPerAddress{30.0, 1.0 / 6.0};
    // After this many wrong passwords in a row for one account, each further
    // one makes the account wait: `failureDelaySeconds`, doubling with every
    // failure up to `maxFailureDelaySeconds`. A right password clears the count.
    int freeFailures = 3;
    double failureDelaySeconds = 1.0;
    double maxFailureDelaySeconds = 900.0;
    // New accounts and anonymous sessions per client address.
    TokenBucket::Rate accountsPerAddress{10.0, 1.0 / 360.0};
    TokenBucket::Rate anonymousPerAddress{30.0, 1.0 / 20.0};
    // Analytics events per signed-in uid, or per address without one.
    TokenBucket::Rate eventsPerSender{500.0, 2.0};
    // Writes (records, achievements, runs, run tickets) per uid.
    TokenBucket::Rate writesPerUid{300.0, 5.0};
    // Keys remembered per kind of limit; the least recently seen are forgotten first.
    std::size_t maxKeys = 100000;
    // False lets everything through (load tests).
    bool enabled = true;
};

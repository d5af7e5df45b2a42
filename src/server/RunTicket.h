#pragma once

#include "server/TokenSigner.h"

#include <cstdint>
#include <optional>
#include <string>

// The service's word that it chose the seed of a run: the player, the seed,
// the hero, when it was issued and, for the daily challenge, its day, signed
// with the server secret like the access tokens. A run that may rank starts on
// one; the service counts each ticket once.
struct RunTicket {
    static constexpr const char* kKind = "run";

    std::string uid;
    std::uint64_t seed = 0;
    int hero = 0;
    std::int64_t issuedAt = 0;  // seconds since the Unix epoch
    // "YYYY-MM-DD" of the daily challenge the ticket is for; "" for any other run.
    std::string daily{};

    std::string Sign(const TokenSigner& signer) const;
    // The ticket when `text` is one signed with this secret; none otherwise.
    static std::optional<RunTicket> Verify(const TokenSigner& signer, const std::string& text);
};

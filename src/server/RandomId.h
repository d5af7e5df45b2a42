#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Random identifiers and opaque tokens from the system's secure generator.
class RandomId {
public:
    // `bytes` random bytes as lower-case hex.
    static std::string Hex(std::size_t bytes);
    // A uniformly random 64-bit number (a run's seed).
    static std::uint64_t Uint64();
    // The SHA-256 of `text` as lower-case hex: how opaque tokens are stored.
    static std::string Sha256Hex(const std::string& text);
};

#pragma once

#include <cstddef>
#include <string>

// Random identifiers and opaque tokens from the system's secure generator.
class RandomId {
public:
    // `bytes` random bytes as lower-case hex.
    static std::string Hex(std::size_t bytes);
    // The SHA-256 of `text` as lower-case hex: how opaque tokens are stored.
    static std::string Sha256Hex(const std::string& text);
};

#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Signed bearer tokens: a small JSON payload (kind, user id, expiry) and its
// HMAC-SHA256 under a key derived from the server secret, both base64url.
// Any instance that holds the same secret checks the tokens of any other.
class TokenSigner {
public:
    // What a token is for: "access" authorises requests, "id" proves an
    // account sign-in and is exchanged for an access token.
    static constexpr const char* kAccess = "access";
    static constexpr const char* kId = "id";

    explicit TokenSigner(const std::string& secret);

    std::string Sign(const std::string& kind, const std::string& uid, std::int64_t expiresAt) const;
    // The user id when the token is well-formed, signed with this secret, of
    // `kind` and not expired at `now`; none otherwise.
    std::optional<std::string> Verify(const std::string& token, const std::string& kind, std::int64_t now) const;

    // Any JSON object signed the same way (run tickets), and its claims back
    // when the text is well-formed and signed with this secret.
    std::string SignClaims(const nlohmann::json& claims) const;
    std::optional<nlohmann::json> VerifyClaims(const std::string& token) const;

    // A 64-bit number derived from `text` under the secret (its HMAC): every
    // instance with the secret derives the same one, and nobody without it can.
    std::uint64_t KeyedNumber(const std::string& text) const;

    // Seconds since the Unix epoch.
    static std::int64_t Now();

private:
    std::string Mac(const std::string& payload) const;

    std::array<unsigned char, 32> m_key{};
};

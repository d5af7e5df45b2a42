/*
 * Makes and checks texts of the form payload.mac, where the payload is base64url JSON and the MAC
 * covers that encoded text, not the JSON itself. Checking therefore never depends on how JSON is
 * written out again. Sign and Verify add the claims kind, sub and exp on top of SignClaims and
 * VerifyClaims, and the one key made in the constructor serves them all and KeyedNumber.
 */
#include "server/TokenSigner.h"

#include "engine/JsonText.h"
#include "server/SodiumInit.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

std::string Encode(const unsigned char* data, std::size_t size) {
    // sodium_base64_ENCODED_LEN counts the closing NUL, so the text is cut at it afterwards.
    std::string text(sodium_base64_ENCODED_LEN(size, kVariant), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, kVariant);
    text.resize(text.find('\0'));
    return text;
}

std::optional<std::string> Decode(const std::string& text) {
    // Base64 turns 4 characters into 3 bytes, so a buffer as long as the text is large enough.
    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    // With no characters to ignore and no end pointer, a stray character anywhere makes the whole
    // decoding fail.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &size, nullptr, kVariant) != 0) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace

TokenSigner::TokenSigner(const std::string& secret) {
    SodiumInit::Ensure();
    // The secret may have any length; the MAC wants a key of 32 bytes.
    crypto_hash_sha256(m_key.data(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
}

std::string TokenSigner::Mac(const std::string& payload) const {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                           m_key.data());
    return Encode(mac, sizeof mac);
}

std::uint64_t TokenSigner::KeyedNumber(const std::string& text) const {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(text.data()), text.size(), m_key.data());
    std::uint64_t number = 0;
    for (int i = 0; i < 8; ++i) {
        // The first MAC byte ends up highest, whatever the byte order of the machine: 01 02 ...
        // becomes 0x0102...
        number = (number << 8) | mac[i];
    }
    return number;
}

std::string TokenSigner::Sign(const std::string& kind, const std::string& uid, std::int64_t expiresAt) const {
    return SignClaims({{"kind", kind}, {"sub", uid}, {"exp", expiresAt}});
}

std::string TokenSigner::SignClaims(const nlohmann::json& claims) const {
    const std::string json = claims.dump();
    const std::string payload = Encode(reinterpret_cast<const unsigned char*>(json.data()), json.size());
    return payload + "." + Mac(payload);
}

std::optional<std::string> TokenSigner::Verify(const std::string& token, const std::string& kind,
                                               std::int64_t now) const {
    const auto claims = VerifyClaims(token);
    // Presence is checked before each [] because a const JSON object must not be indexed by a
    // missing key, and types before get, which would throw. A token whose exp equals `now` has
    // already expired.
    if (!claims || !claims->contains("kind") || (*claims)["kind"] != kind || !claims->contains("sub") ||
        !(*claims)["sub"].is_string() || !claims->contains("exp") || !(*claims)["exp"].is_number_integer() ||
        (*claims)["exp"].get<std::int64_t>() <= now) {
        return std::nullopt;
    }
    return (*claims)["sub"].get<std::string>();
}

// Checks only the form and the MAC. Kind and expiry are left to the caller, as Verify does.
std::optional<nlohmann::json> TokenSigner::VerifyClaims(const std::string& token) const {
    const auto dot = token.find('.');
    if (dot == std::string::npos || token.size() > 4096) {
        return std::nullopt;
    }
    const std::string payload = token.substr(0, dot);
    const auto mac = Decode(token.substr(dot + 1));
    // The length comes first because the verify call reads exactly crypto_auth_hmacsha256_BYTES
    // from the MAC, however short the decoded text is.
    if (!mac || mac->size() != crypto_auth_hmacsha256_BYTES ||
        crypto_auth_hmacsha256_verify(reinterpret_cast<const unsigned char*>(mac->data()),
                                      reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                                      m_key.data()) != 0) {
        return std::nullopt;
    }
    const auto json = Decode(payload);
    if (!json) {
        return std::nullopt;
    }
    auto claims = JsonText::Parse(*json);
    if (!claims.is_object()) {
        return std::nullopt;
    }
    return claims;
}

std::int64_t TokenSigner::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

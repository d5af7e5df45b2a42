#include "server/RandomId.h"

#include "server/SodiumInit.h"

#include <sodium.h>

#include <vector>

namespace {

std::string ToHex(const unsigned char* data, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

}  // namespace

std::string RandomId::Hex(std::size_t bytes) {
    SodiumInit::Ensure();
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return ToHex(buffer.data(), buffer.size());
}

std::uint64_t RandomId::Uint64() {
    SodiumInit::Ensure();
    std::uint64_t value = 0;
    randombytes_buf(&value, sizeof value);
    return value;
}

std::string RandomId::Sha256Hex(const std::string& text) {
    SodiumInit::Ensure();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return ToHex(digest, sizeof digest);
}

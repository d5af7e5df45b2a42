#include "server/PasswordHasher.h"

#include "server/SodiumInit.h"

#include <sodium.h>

#include <stdexcept>

PasswordHasher::PasswordHasher(PasswordLimits limits) : m_limits(limits) { SodiumInit::Ensure(); }

std::string PasswordHasher::Hash(const std::string& password) const {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), m_limits.opsLimit, m_limits.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("the password hash could not be made");
    }
    return hash;
}

bool PasswordHasher::Verify(const std::string& hash, const std::string& password) const {
    return hash.size() < crypto_pwhash_STRBYTES &&
           crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

#pragma once

#include "server/PasswordLimits.h"

#include <string>

// Passwords are kept only as salted argon2id hashes in the library's text form.
class PasswordHasher {
public:
    explicit PasswordHasher(PasswordLimits limits);

    // Throws std::runtime_error when the hash cannot be made (out of memory).
    std::string Hash(const std::string& password) const;
    bool Verify(const std::string& hash, const std::string& password) const;

private:
    PasswordLimits m_limits;
};

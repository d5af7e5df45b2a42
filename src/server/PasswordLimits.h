#pragma once

#include <cstddef>

// The work factors of the password hash (argon2id): operations and memory.
struct PasswordLimits {
    unsigned long long opsLimit = 0;
    std::size_t memLimit = 0;

    // The library's interactive limits: the production setting.
    static PasswordLimits Interactive();
    // The library's smallest limits: for tests only.
    static PasswordLimits Minimum();
};

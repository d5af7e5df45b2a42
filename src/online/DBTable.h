#pragma once

// The top-level keys of the hosted database's tree.
struct DBTable {
    static constexpr const char* Version = "version";
    static constexpr const char* User = "users";
    static constexpr const char* Score = "scores";
};

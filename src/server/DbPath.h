#pragma once

#include <optional>
#include <string>

// A checked path of the database tree: "version", "users/<uid>",
// "scores/<uid>" or the whole "scores". Anything else is refused before it
// reaches the store: unknown roots, empty segments, "." and "..", percent
// escapes (also encoded slashes and dots) and characters outside a user id's.
struct DbPath {
    static constexpr std::size_t kMaxKeyLength = 128;

    std::string root;
    std::string key;  // "" for "version" and for the whole "scores"

    // `raw` is the path as it came on the request line, after "/v1/db/" and
    // before any query. None with `error` and `status` (400 or 404) when refused.
    static std::optional<DbPath> Parse(const std::string& raw, std::string& error, int& status);
    // A user id may be a key: 1 to 128 of A-Z, a-z, 0-9, '-' and '_'.
    static bool IsValidKey(const std::string& key);

    std::string Path() const { return key.empty() ? root : root + "/" + key; }
};

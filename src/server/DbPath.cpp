/*
 * Splits a database path into a root and an optional key and accepts only the known shapes.
 * Malformed text gives status 400, while a well-formed path to something not served gives 404.
 */
#include "server/DbPath.h"

#include <algorithm>

bool DbPath::IsValidKey(const std::string& key) {
    return !key.empty() && key.size() <= kMaxKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_';
           });
}

std::optional<DbPath> DbPath::Parse(const std::string& raw, std::string& error, int& status) {
    // The default for the failures below; it is also what `status` holds after a success, so
    // callers must go by the returned value.
    status = 400;
    if (raw.find('%') != std::string::npos) {
        error = "escaped characters are not allowed in a database path";
        return std::nullopt;
    }
    const auto slash = raw.find('/');
    // "users/ab" gives root "users" and key "ab". Only the first slash splits, so "users/a/b" has
    // the key "a/b", which IsValidKey refuses.
    DbPath path{raw.substr(0, slash), slash == std::string::npos ? "" : raw.substr(slash + 1)};
    if (path.root.empty()) {
        error = "the database path is empty";
        return std::nullopt;
    }
    if (path.root != "version" && path.root != "users" && path.root != "scores") {
        status = 404;
        error = "no such database path";
        return std::nullopt;
    }
    // Testing for the slash and not for an empty key refuses "scores/" but lets plain "scores"
    // through.
    if (slash != std::string::npos && !IsValidKey(path.key)) {
        error = "a database path is version, users/<uid>, scores/<uid> or scores, with a user id of letters, "
                "digits, '-' and '_'";
        return std::nullopt;
    }
    if (path.root == "version" && slash != std::string::npos) {
        status = 404;
        error = "version has no children";
        return std::nullopt;
    }
    if (path.root == "users" && path.key.empty()) {
        status = 404;
        error = "the users node is read one player at a time";
        return std::nullopt;
    }
    return path;
}

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A name that other players see (an account's name, a record's
// "display_name"): valid UTF-8 in NFC, so that one name has one spelling,
// and none of the characters that hide or disguise text — controls, format
// characters (bidi overrides and isolates, zero-width spaces and joiners,
// the byte-order mark), private-use and unassigned code points, line and
// paragraph separators.
class DisplayName {
public:
    static constexpr std::size_t kMaxCharacters = 32;

    // The name in NFC; none with `error` set when it cannot be shown as it is
    // or has more than kMaxCharacters characters (or none, unless `mayBeEmpty`).
    static std::optional<std::string> Normalize(std::string_view name, bool mayBeEmpty, std::string& error);
};

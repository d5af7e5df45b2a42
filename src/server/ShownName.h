#pragma once

#include <string>

// The name other players see for a player: the "display_name" of their score
// record when it has one, else their account's name, else "".
class ShownName {
public:
    // `scoreRecord` is the record's JSON text and `accountName` the account's
    // name, each "" when the player has none.
    static std::string Of(const std::string& scoreRecord, const std::string& accountName);
};

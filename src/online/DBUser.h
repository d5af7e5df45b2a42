#pragma once

#include <cstdint>
#include <string>

// A player record, users/<uid>.
struct DBUser {
    std::string display_name;
    std::int64_t gold = 0;
    bool unlock_character_3 = false;

    DBUser() = default;
    DBUser(std::string displayName, std::int64_t gold, bool unlockCharacter3)
        : display_name(std::move(displayName)), gold(gold), unlock_character_3(unlockCharacter3) {}

    // Compact JSON with the keys in field order.
    std::string ToJson() const;
    // A missing or mistyped key gives "", 0 or false; other keys are ignored.
    static DBUser FromJson(const std::string& json);
    // "DBUser {name}/{gold}/{True|False}"
    std::string ToString() const;
    // The name for new records and scores: the game-services user name, else
    // the authentication service's display name, else "???".
    static std::string GetDisplayName();
};

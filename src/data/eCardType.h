#pragma once

#include <optional>
#include <string>
#include <string_view>

// The kinds of card; also the index of per-kind arrays (Count entries).
enum class eCardType : int {
    None = 0,
    Hero = 1,
    Start = Hero,
    Monster = 2,
    Boss = 3,
    Potion = 4,
    Poison = 5,
    Shield = 6,
    Weapon = 7,
    Heart = 8,
    Random = 9,
    Gold = 10,
    Antidote = 11,
    Blocker = 12,
    Trash = 13,
    Count = 14,
};

std::string ToString(eCardType type);
// The kind named `name`, ignoring letter case; none when it names no kind.
std::optional<eCardType> ParseCardType(std::string_view name);

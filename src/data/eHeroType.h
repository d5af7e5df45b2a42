#pragma once

#include <optional>
#include <string>
#include <string_view>

// The heroes; a hero record's `id` is its value.
enum class eHeroType : int {
    None = 0,
    Normal = 1,
    Fatty = 2,
    Girl = 3,
    Loner = 4,
    Gym = 5,
    Count = 6,
};

std::string ToString(eHeroType type);
// The hero named `name`, ignoring letter case; none when it names no hero.
std::optional<eHeroType> ParseHeroType(std::string_view name);

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether a monster strikes an adjacent hero on its own after the hero moved.
enum class eAutoAttackType : int {
    None = 0,
    Once = 1,
    Always = 2,
    Count = 3,
};

std::string ToString(eAutoAttackType type);
// The value named `name`, ignoring letter case; none when it names no value.
std::optional<eAutoAttackType> ParseAutoAttackType(std::string_view name);

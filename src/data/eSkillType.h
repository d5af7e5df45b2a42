#pragma once

#include <optional>
#include <string>
#include <string_view>

// The kinds of skill. The value is also the skill's priority on contact.
enum class eSkillType : int {
    Invalid = 0,
    None = 1,
    SkipTurn = 2,
    HeroAttack = 3,
    MonsterAttack = 4,
    Heart = 5,
    Poison = 6,
    Antidote = 7,
    Potion = 8,
    Shield = 9,
    Weapon = 10,
    Random = 11,
    Gold = 12,
    Blocker = 13,
    Trash = 14,
    Eat = 15,
    Change = 16,
    Throw = 17,
    Dash = 18,
};

std::string ToString(eSkillType type);
// The skill kind named `name`, ignoring letter case; none when it names no kind.
std::optional<eSkillType> ParseSkillType(std::string_view name);

/*
 * Turns heroes into names and back through one table. A new hero needs a row here besides its
 * enumerator, and Count has a row too.
 */
#include "data/eHeroType.h"

#include "data/EnumNames.h"

namespace {
constexpr auto kNames = MakeEnumNames<eHeroType>({
    {"None", eHeroType::None},
    {"Normal", eHeroType::Normal},
    {"Fatty", eHeroType::Fatty},
    {"Girl", eHeroType::Girl},
    {"Loner", eHeroType::Loner},
    {"Gym", eHeroType::Gym},
    {"Count", eHeroType::Count},
});
}  // namespace

std::string ToString(eHeroType type) { return kNames.ToString(type); }

std::optional<eHeroType> ParseHeroType(std::string_view name) { return kNames.Parse(name); }

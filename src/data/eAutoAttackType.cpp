/*
 * Turns the enum into names and back through one table, so a new enumerator needs a row here.
 * Count has a row as well.
 */
#include "data/eAutoAttackType.h"

#include "data/EnumNames.h"

namespace {
constexpr auto kNames = MakeEnumNames<eAutoAttackType>({
    {"None", eAutoAttackType::None},
    {"Once", eAutoAttackType::Once},
    {"Always", eAutoAttackType::Always},
    {"Count", eAutoAttackType::Count},
});
}  // namespace

std::string ToString(eAutoAttackType type) { return kNames.ToString(type); }

std::optional<eAutoAttackType> ParseAutoAttackType(std::string_view name) { return kNames.Parse(name); }

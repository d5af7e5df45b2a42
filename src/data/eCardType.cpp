/*
 * Turns card kinds into names and back, with both directions reading one table. A new kind needs a
 * row here besides its enumerator.
 */
#include "data/eCardType.h"

#include "data/EnumNames.h"

namespace {
// Hero and Start are both 1, so two names lead to the same kind and a kind of 1 has two matching
// rows.
constexpr auto kNames = MakeEnumNames<eCardType>({
    {"None", eCardType::None},
    {"Hero", eCardType::Hero},
    {"Start", eCardType::Start},
    {"Monster", eCardType::Monster},
    {"Boss", eCardType::Boss},
    {"Potion", eCardType::Potion},
    {"Poison", eCardType::Poison},
    {"Shield", eCardType::Shield},
    {"Weapon", eCardType::Weapon},
    {"Heart", eCardType::Heart},
    {"Random", eCardType::Random},
    {"Gold", eCardType::Gold},
    {"Antidote", eCardType::Antidote},
    {"Blocker", eCardType::Blocker},
    {"Trash", eCardType::Trash},
    {"Count", eCardType::Count},
});
}  // namespace

std::string ToString(eCardType type) { return kNames.ToString(type); }

std::optional<eCardType> ParseCardType(std::string_view name) { return kNames.Parse(name); }

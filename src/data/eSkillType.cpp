/*
 * Turns skill kinds into names and back, with both directions reading one table. A new kind needs
 * a row here besides its enumerator.
 */
#include "data/eSkillType.h"

#include "data/EnumNames.h"

namespace {
// Rows carry the enumerators, so their order here does not affect a skill's priority. Zero is
// Invalid and None is 1, so a zero-initialised value is not None.
constexpr auto kNames = MakeEnumNames<eSkillType>({
    {"Invalid", eSkillType::Invalid},
    {"None", eSkillType::None},
    {"SkipTurn", eSkillType::SkipTurn},
    {"HeroAttack", eSkillType::HeroAttack},
    {"MonsterAttack", eSkillType::MonsterAttack},
    {"Heart", eSkillType::Heart},
    {"Poison", eSkillType::Poison},
    {"Antidote", eSkillType::Antidote},
    {"Potion", eSkillType::Potion},
    {"Shield", eSkillType::Shield},
    {"Weapon", eSkillType::Weapon},
    {"Random", eSkillType::Random},
    {"Gold", eSkillType::Gold},
    {"Blocker", eSkillType::Blocker},
    {"Trash", eSkillType::Trash},
    {"Eat", eSkillType::Eat},
    {"Change", eSkillType::Change},
    {"Throw", eSkillType::Throw},
    {"Dash", eSkillType::Dash},
});
}  // namespace

std::string ToString(eSkillType type) { return kNames.ToString(type); }

std::optional<eSkillType> ParseSkillType(std::string_view name) { return kNames.Parse(name); }

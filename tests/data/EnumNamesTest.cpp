/*
 * Checks the conversions between enum values and their names in both directions. Parsing returns
 * an optional that is empty for an unknown name, and printing falls back to the number for a value
 * without a name.
 */
#include "data/eAutoAttackType.h"
#include "data/eCardType.h"
#include "data/eHeroType.h"
#include "data/eSkillType.h"

#include <gtest/gtest.h>

TEST(EnumNamesTest, ParsesNamesIgnoringLetterCase) {
    EXPECT_EQ(ParseCardType("potion"), eCardType::Potion);
    EXPECT_EQ(ParseCardType("SHIELD"), eCardType::Shield);
    // "start" is a second name for Hero, so parsing it and printing the result gives "Hero".
    EXPECT_EQ(ParseCardType("start"), eCardType::Hero);
    EXPECT_EQ(ParseSkillType("skipturn"), eSkillType::SkipTurn);
    EXPECT_EQ(ParseSkillType("MonsterAttack"), eSkillType::MonsterAttack);
    EXPECT_EQ(ParseHeroType("gym"), eHeroType::Gym);
    EXPECT_EQ(ParseAutoAttackType("always"), eAutoAttackType::Always);
}

TEST(EnumNamesTest, RejectsWhatNamesNoValue) {
    // The whole string must match: a plural, a leading space, an inner space and a bare number are
    // all refused.
    for (const char* name : {"", "Potions", " potion", "4", "skip turn"}) {
        EXPECT_FALSE(ParseCardType(name).has_value()) << name;
        EXPECT_FALSE(ParseSkillType(name).has_value()) << name;
    }
}

TEST(EnumNamesTest, PrintsTheValueNameAndNotItsAlias) {
    EXPECT_EQ(ToString(eCardType::Hero), "Hero");
    EXPECT_EQ(ToString(eCardType::Antidote), "Antidote");
    EXPECT_EQ(ToString(eSkillType::MonsterAttack), "MonsterAttack");
    EXPECT_EQ(ToString(eHeroType::Girl), "Girl");
    EXPECT_EQ(ToString(eAutoAttackType::Once), "Once");
    EXPECT_EQ(ToString(static_cast<eSkillType>(42)), "42");
}

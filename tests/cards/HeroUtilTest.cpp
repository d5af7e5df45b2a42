/*
 * Checks that a hero's name is found in two steps, from the hero record to the tooltip that record
 * names, and that an unknown hero yields the caller's default text.
 */
#include "cards/RulesFixture.h"

#include "cards/HeroUtil.h"
#include "core/GVar.h"
#include "data/DataHero.h"
#include "data/DataLoader.h"

namespace {

using HeroUtilTest = RulesFixture;

TEST_F(HeroUtilTest, TheNameIsTheTooltipTheHeroRecordNames) {
    const DataHeroRef hero = GVar::Data().Heroes->Find(eHeroType::Normal);
    ASSERT_NE(hero, nullptr);
    const DataTooltipRef tooltip = GVar::Data().Tooltips->Find(hero->tooltip_name);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(HeroUtil::GetCharacterName(*hero), tooltip->text);
    EXPECT_EQ(HeroUtil::GetCharacterName(eHeroType::Normal, "?"), tooltip->text);
    // The plain number has to reach the same record as eHeroType::Normal does.
    EXPECT_EQ(HeroUtil::GetCharacterName(1, "?"), tooltip->text);
}

TEST_F(HeroUtilTest, AnUnknownHeroGivesTheDefault) {
    EXPECT_EQ(HeroUtil::GetCharacterName(eHeroType::None, "nobody"), "nobody");
    EXPECT_EQ(HeroUtil::GetCharacterName(99, "nobody"), "nobody");
}

}  // namespace

/*
 * Checks the rules that a single card record must meet, one kind at a time. Each case adds a few
 * JSON members to a valid common part, builds a table with one record, links it and collects the
 * messages of the rules it breaks. The lists are compared whole, so both the wording and the order
 * of the messages matter: the shared rules report before those of the kind.
 */
#include "DataTestSupport.h"

#include "data/DataAntidote.h"
#include "data/DataBlocker.h"
#include "data/DataGold.h"
#include "data/DataHeart.h"
#include "data/DataMonster.h"
#include "data/DataPoison.h"
#include "data/DataPotion.h"
#include "data/DataRandomGroup.h"
#include "data/DataShield.h"
#include "data/DataTrashGroup.h"
#include "data/DataWeapon.h"
#include "data/RuleCheck.h"

#include <gtest/gtest.h>

namespace {

// A valid record of every kind, as JSON members after the common ones.
constexpr const char* kCommon = R"("group": 1, "path": "Sprites/Card", "dice": 1, "tooltip": "tip")";

// Holds the pictures and the single tooltip that records may refer to, so a case can break a
// reference just by naming something else.
class DataCardRulesTest : public ::testing::Test {
protected:
    // The rules that the only record of a table of kind `type` breaks.
    template <typename Table>
    std::vector<std::string> Broken(eCardType type, const std::string& members) {
        // The parser keeps the last of two equal keys, so a member passed by a test replaces the
        // common one: "group": 0 wins over 1. The comma is left out when there are no members, as
        // it would make the JSON invalid.
        const std::string json = std::string(R"({"data": [{)") + kCommon + (members.empty() ? "" : ", ") + members + "}]}";
        const auto table = BuildCards<Table>(type, json, resources);
        // Linking must come before the rules are checked, because it resolves the tooltip id "tip"
        // to its record.
        table->Link(*tooltips);
        const DataCardRef record = table->GetJson().front();
        // No skill table takes part here, so heroes receive their skills by hand. Other kinds give
        // a null cast and skip this.
        if (auto* hero = dynamic_cast<DataHero*>(record.get())) {
            hero->AddSkill(std::make_shared<DataSkill>(eSkillType::SkipTurn, 0));
            hero->AddSkill(std::make_shared<DataSkill>(eSkillType::Dash, 3));
        }
        std::vector<std::string> broken;
        RuleCheck check(&broken);
        record->CheckRules(check);
        // Ties the two ways of validating together in every case: a record is valid exactly when
        // it breaks no rule.
        EXPECT_EQ(record->IsValid(), broken.empty());
        return broken;
    }

    // Must be declared before tooltips, whose initialiser uses it, since members are initialised
    // in order of declaration.
    ResourceStore resources{ContentFixture()};
    std::shared_ptr<DataTooltipGroup> tooltips =
        BuildGroup<DataTooltipGroup>(R"({"data": [{"id": "tip", "text": "A tip"}]})", resources);
};

using Rules = std::vector<std::string>;

}  // namespace

TEST_F(DataCardRulesTest, TheCommonRulesOfEveryRecord) {
    EXPECT_EQ(Broken<DataAntidoteGroup>(eCardType::Antidote, ""), Rules{});
    EXPECT_EQ(Broken<DataTrashGroup>(eCardType::Trash, R"("group": 0)"), Rules{"group must be > 0"});
    // An empty path breaks two rules at once, being empty and leading to no picture; an unknown
    // path breaks just the second.
    EXPECT_EQ(Broken<DataAntidoteGroup>(eCardType::Antidote, R"("path": "")"),
              (Rules{"path must not be empty", "path must name a picture"}));
    EXPECT_EQ(Broken<DataAntidoteGroup>(eCardType::Antidote, R"("path": "Sprites/Nothing", "tooltip": "nope")"),
              (Rules{"path must name a picture", "tooltip must name a tooltip"}));
    // The rule looks at the running sum, not at the weight itself. As the only record its sum is
    // -1; after a record of weight 10 the same -1 would leave 9 and pass.
    EXPECT_EQ(Broken<DataAntidoteGroup>(eCardType::Antidote, R"("dice": -1)"),
              Rules{"the running sum of dice must be >= 0"});
}

TEST_F(DataCardRulesTest, TheRulesOfEachKind) {
    const std::string hero = R"("id": 1, "gold": 0, "hp": 10, "damage": 2, "armor": 0, "tooltip_name": "n")";
    EXPECT_EQ(Broken<DataHeroGroup>(eCardType::Hero, hero), Rules{});
    // Gold is not given and still breaks its rule, so an absent number does not count as 0. That
    // is why the valid hero spells out "gold": 0.
    EXPECT_EQ(Broken<DataHeroGroup>(eCardType::Hero, R"("id": 6, "hp": 1, "damage": 1, "armor": -1)"),
              (Rules{"gold must be >= 0", "armor must be >= 0", "id must name a hero from Normal to Gym",
                     "tooltip_name must not be empty"}));

    const std::string monster = R"("hp": 3, "damage": 1, "armor": 0, "auto_attack": 2, "score": 0, "loot_group": 0)";
    EXPECT_EQ(Broken<DataMonsterGroup>(eCardType::Monster, monster), Rules{});
    // Here hp, score and loot_group are absent and reported, while auto_attack is one above its
    // highest value, 2.
    EXPECT_EQ(Broken<DataMonsterGroup>(eCardType::Monster, R"("damage": 1, "auto_attack": 3)"),
              (Rules{"hp must be > 0", "auto_attack must be from 0 to 2", "score must be >= 0",
                     "loot_group must be >= 0"}));

    EXPECT_EQ(Broken<DataPotionGroup>(eCardType::Potion, R"("hp": 0)"), Rules{"hp must be > 0"});
    EXPECT_EQ(Broken<DataHeartGroup>(eCardType::Heart, R"("hp": 1)"), Rules{});
    EXPECT_EQ(Broken<DataShieldGroup>(eCardType::Shield, ""), Rules{"armor must be > 0"});
    EXPECT_EQ(Broken<DataWeaponGroup>(eCardType::Weapon, R"("damage": -2)"), Rules{"damage must be > 0"});
    EXPECT_EQ(Broken<DataPoisonGroup>(eCardType::Poison, R"("duration": 2)"), Rules{"tick_damage must be > 0"});
    // The bounds are judged separately: 4 and 3 are both positive but in the wrong order, while 0
    // and 3 are in order but start too low.
    EXPECT_EQ(Broken<DataGoldGroup>(eCardType::Gold, R"("min": 4, "max": 3)"), Rules{"max must be >= min"});
    EXPECT_EQ(Broken<DataGoldGroup>(eCardType::Gold, R"("min": 0, "max": 3)"), Rules{"min must be > 0"});
    EXPECT_EQ(Broken<DataBlockerGroup>(eCardType::Blocker, R"("turn": 2, "ground_path": "Sprites/Ground")"), Rules{});
    EXPECT_EQ(Broken<DataBlockerGroup>(eCardType::Blocker, R"("turn": 0)"),
              (Rules{"turn must be > 0", "ground_path must name a picture"}));
    // The broken picture is optional and may be absent, as here, but once set it must lead to a
    // picture. The kind name is accepted in lower case.
    EXPECT_EQ(Broken<DataRandomGroup>(eCardType::Random, R"("spawn_type": "heart", "gold": 0, "turn": 0)"), Rules{});
    EXPECT_EQ(Broken<DataRandomGroup>(eCardType::Random, R"("broken_path": "Sprites/Nothing", "spawn_type": "x")"),
              (Rules{"broken_path must name a picture when set", "spawn_type must name a card kind",
                     "gold must be >= 0", "turn must be >= 0"}));
}

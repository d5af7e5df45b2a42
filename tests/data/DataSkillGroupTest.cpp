/*
 * Checks skill records after reading, completion and linking: lookup by key, the kind derived from
 * type_name, pictures, tooltips and rules. Skills() builds a table of five records linked to a
 * single tooltip, and the tests address the records by position, so their order in the JSON must
 * stay. Broken() collects the messages of one record's rules.
 */
#include "DataTestSupport.h"

#include "data/DataSkillGroup.h"
#include "data/DataTooltipGroup.h"
#include "data/RuleCheck.h"

#include <gtest/gtest.h>

namespace {

class DataSkillGroupTest : public ::testing::Test {
protected:
    std::shared_ptr<DataSkillGroup> Skills() {
        auto skills = BuildGroup<DataSkillGroup>(R"({"data": [
            {"type_name": "none", "name": "None", "cool_turn": -1, "icon_path": "Sprites/Icon"},
            {"type_name": "skipturn", "name": "Wait", "icon_path": "Sprites/Icon", "tooltip": "tip"},
            {"type_name": "DASH", "name": "Dash", "cool_turn": 4, "factor1": 2, "icon_path": "Sprites/Icon",
             "tooltip": "tip"},
            {"type_name": "eat", "cool_turn": -1, "icon_path": "Sprites/Nothing", "tooltip": "missing"},
            {"type_name": "invalid", "name": "Broken", "icon_path": "Sprites/Icon"}]})",
                                                resources);
        // Tooltips are resolved in this separate step. The id "missing" matches nothing, so that
        // record stays without one.
        skills->Link(*tooltips);
        return skills;
    }

    static std::vector<std::string> Broken(const DataSkill& skill) {
        std::vector<std::string> broken;
        RuleCheck check(&broken);
        skill.CheckRules(check);
        return broken;
    }

    ResourceStore resources{ContentFixture()};
    std::shared_ptr<DataTooltipGroup> tooltips =
        BuildGroup<DataTooltipGroup>(R"({"data": [{"id": "tip", "text": "A tip"}]})", resources);
};

}  // namespace

TEST_F(DataSkillGroupTest, FindComparesTheKeyExactly) {
    const auto skills = Skills();
    EXPECT_EQ(skills->Find("skipturn"), skills->data[1]);
    EXPECT_EQ(skills->Find("SkipTurn"), nullptr);
    // An empty key stands for the "none" record, which is what a hero with an empty skill1 relies
    // on.
    EXPECT_EQ(skills->Find(""), skills->data[0]);
    EXPECT_EQ(skills->Find("dash"), nullptr);
    EXPECT_EQ(skills->Find("DASH"), skills->data[2]);
}

TEST_F(DataSkillGroupTest, CompletesKindsPicturesAndTooltips) {
    const auto skills = Skills();
    const DataSkill& dash = *skills->data[2];
    // The kind is recognized from "DASH" regardless of case, although Find needs the exact
    // spelling.
    EXPECT_EQ(dash.Type, eSkillType::Dash);
    EXPECT_TRUE(dash.IsUsable());
    EXPECT_TRUE(dash.SpriteNormal);
    ASSERT_TRUE(dash.Tooltip);
    EXPECT_EQ(dash.Tooltip->text, "A tip");
    // factor2 is not in the JSON and stays 0.
    EXPECT_EQ(std::tie(dash.cool_turn, dash.factor1, dash.factor2), std::make_tuple(4, 2, 0));
    EXPECT_FALSE(skills->data[0]->IsUsable());
    EXPECT_FALSE(skills->data[4]->IsUsable());
}

TEST_F(DataSkillGroupTest, StatesTheRulesOfSkills) {
    const auto skills = Skills();
    // The "none" skill needs neither a cool-down nor a tooltip.
    EXPECT_TRUE(skills->data[0]->IsValid());
    EXPECT_TRUE(skills->data[1]->IsValid());
    // Messages come in the order of the checks. A cool_turn of -1 is an error here but allowed for
    // "none".
    EXPECT_EQ(Broken(*skills->data[3]),
              (std::vector<std::string>{"icon_path must name a picture", "cool_turn must be >= 0",
                                        "tooltip must name a tooltip", "name must not be empty"}));
    // No complaint about cool_turn, so a record that leaves it out passes that rule.
    EXPECT_EQ(Broken(*skills->data[4]),
              (std::vector<std::string>{"type_name must not be Invalid", "tooltip must name a tooltip"}));
    EXPECT_FALSE(skills->IsValid());
    EXPECT_FALSE(DataSkillGroup().IsValid());
}

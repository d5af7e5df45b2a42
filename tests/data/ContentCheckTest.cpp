/*
 * Runs the content check on the fixture's tables and on copies with one deliberate defect, then
 * compares the messages it returns. Each check needs a loader that has already tried to load,
 * because the check reads the loader's tables. Hard problems come from Run and softer findings
 * from Warnings, and both are lists of full sentences that start with the table's name.
 */
#include "DataTestSupport.h"

#include "data/ContentCheck.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ContentCheckTest : public ::testing::Test {
protected:
    // The problems of `content` after loading it; the load must succeed.
    std::vector<std::string> Check(const ContentCopy& content) {
        LoaderWorld w(content.Root());
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // After a failed load the check therefore still runs, and the test goes on with its
        // result.
        EXPECT_TRUE(w.loader.Load()) << w.loader.LastError();
        return ContentCheck::Run(w.loader);
    }

    // As a member it is in place before the test body starts and lasts until the body has ended,
    // so it spans each load.
    LogCapture log;
};

// Matches the whole message, so a changed word, index or id in the check's output makes the lookup
// fail.
bool Has(const std::vector<std::string>& problems, const std::string& problem) {
    return std::find(problems.begin(), problems.end(), problem) != problems.end();
}

}  // namespace

TEST_F(ContentCheckTest, TheFixtureContentIsClean) {
    LoaderWorld w;
    ASSERT_TRUE(w.loader.Load());
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the problems found.
    EXPECT_EQ(ContentCheck::Run(w.loader), std::vector<std::string>{});
}

TEST_F(ContentCheckTest, NamesTheTableTheRecordAndTheBrokenRule) {
    // The number in data[...] is a position from zero, while the brackets after it hold the
    // record's own key: the third hero is data[2] with id 3. Problems of a whole table carry no
    // position. One edit can break rules in two tables: erasing the second skill is listed twice,
    // once for the message from Skills and once for the one from Heroes.
    const struct {
        const char* table;
        std::function<void(nlohmann::json&)> edit;
        const char* problem;
    } cases[] = {
        {"Monsters", [](nlohmann::json& d) { d["data"][1]["hp"] = 0; },
         "Json/Monsters data[1] (group 3): hp must be > 0"},
        {"Heroes", [](nlohmann::json& d) { d["data"][2]["skill1"] = "fly"; },
         "Json/Heroes data[2] (id 3): skill1 \"fly\" must name a skill record"},
        {"Heroes", [](nlohmann::json& d) { d["data"][0]["tooltip_name"] = "nobody"; },
         "Json/Heroes data[0] (id 1): tooltip_name \"nobody\" must name a tooltip"},
        {"Randoms", [](nlohmann::json& d) { d["types"] = {"potion"}; },
         "Json/Randoms: data[1] spawn_type \"Shield\" must be listed in types"},
        {"Trashes", [](nlohmann::json& d) { d["data"] = nlohmann::json::array(); },
         "Json/Trashes: the table must not be empty"},
        {"Skills", [](nlohmann::json& d) { d["data"].erase(1); },
         "Json/Skills: a record with type_name \"skipturn\" must exist"},
        {"Skills", [](nlohmann::json& d) { d["data"].erase(1); },
         "Json/Heroes data[0] (id 1): the skip-turn skill is missing"},
        {"Skills", [](nlohmann::json& d) { d["data"][3]["cool_turn"] = -2; },
         "Json/Skills data[3] (eat): cool_turn must be >= 0"},
        {"_Stages", [](nlohmann::json& d) { d.erase("last"); }, "Json/_Stages: last.turn must be >= 0"},
        {"_Stages", [](nlohmann::json& d) { d["data"][0]["boss_turn"] = 0; },
         "Json/_Stages level 5: boss_turn must be > 0"},
        {"Loots", [](nlohmann::json& d) { d["data"][0]["gold_group"] = 9; },
         "Json/Loots data[0] (group 1): the entry must name at least one item group that has records"},
        {"ItemBuys", [](nlohmann::json& d) { d["data"][0]["group"] = 2; },
         "Json/ItemBuys: an offer with group 1 must exist, so that every level has one"},
        {"ItemBuys", [](nlohmann::json& d) { d["data"][1]["ad_randoms"] = {9}; },
         "Json/ItemBuys data[1] (group 4): ad_randoms must list a goods of items for the surprise slot"},
        {"ItemBuys", [](nlohmann::json& d) { d["items"][4]["price"] = -1; },
         "Json/ItemBuys items[4] (id 5): price must be >= 0"},
        {"Texts_ENG", [](nlohmann::json& d) { d["data"].erase(0); },
         "Json/Texts_ENG: the text \"login_anonymous\" is missing"},
        {"Tooltips_ENG", [](nlohmann::json& d) { d["data"][0]["text"] = ""; },
         "Json/Tooltips_ENG id \"hero_a\": text must not be empty"},
    };
    for (const auto& c : cases) {
        // A new copy for each case keeps the edits from adding up, so the expected problem comes
        // from this edit alone.
        ContentCopy content;
        content.Edit(c.table, c.edit);
        const std::vector<std::string> problems = Check(content);
        // Asks only that the problem is among those found, since an edit may break further rules.
        // The full list is printed on failure.
        EXPECT_TRUE(Has(problems, c.problem)) << "expected: " << c.problem << "\n" << ::testing::PrintToString(problems);
    }
}

TEST_F(ContentCheckTest, ReportsTablesThatALoadLeftOut) {
    ContentCopy content;
    content.Remove("Weapons");
    LoaderWorld w(content.Root());
    ASSERT_FALSE(w.loader.Load());
    // The check has to work on a loader whose load failed, and report what is absent instead of
    // stopping.
    const std::vector<std::string> problems = ContentCheck::Run(w.loader);
    EXPECT_TRUE(Has(problems, "Json/Weapons: the table is not loaded"));
    // Only Weapons was removed, yet Trashes is not loaded either, while Shields is. A failed load
    // can leave out more tables than the one that caused it.
    EXPECT_TRUE(Has(problems, "Json/Trashes: the table is not loaded"));
    EXPECT_FALSE(Has(problems, "Json/Shields: the table is not loaded"));
}

namespace {

// The fixture's two gold and two boss records of group 1 are forced to weight 1:
// the first covers every draw, so the second is never dealt. Trash is picked
// uniformly and heroes by id, so their second records are fine.
TEST(ContentCheckWarningsTest, NamesRecordsThatCanNeverBeDrawn) {
    LogCapture quiet;
    LoaderWorld w;
    ASSERT_TRUE(w.loader.Load());
    // Two records of weight 1 have running sums 1 and 2, and the draw is 0 or 1. Both values are
    // within the first sum, which leaves none for data[1]. The same content gives no problems from
    // Run, so a warning does not make content invalid.
    EXPECT_EQ(ContentCheck::Warnings(w.loader),
              (std::vector<std::string>{
                  "Json/Golds data[1] (group 1): is never drawn: the records before it in its group cover every draw",
                  "Json/Bosses data[1] (group 1): is never drawn: the records before it in its group cover every draw",
              }));
}

}  // namespace

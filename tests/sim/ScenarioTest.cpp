/*
 * Scenarios are tested in two stages, first reading the JSON text and then running it. Parse
 * covers the reading with folders that need not exist, while RunError goes on to run the scenario
 * on the default content and counts the reports made before it stops. Error texts are compared
 * whole, including the place they name, such as steps[0].
 */
#include "engine/ResourceStore.h"
#include "sim/Scenario.h"
#include "sim/ScenarioRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A relative "content" is resolved against the second argument, so "data" becomes /scenarios/data.
// The third is used when the scenario names no content.
std::optional<Scenario> Parse(const std::string& text, std::string& error) {
    return Scenario::FromJson(text, "/scenarios", "/shipped", error);
}

// Runs a scenario that parses; the error of the run, empty when it ran through.
std::string RunError(const std::string& text, std::size_t& reported) {
    std::string error;
    const auto scenario = Parse(text, error);
    EXPECT_TRUE(scenario) << error;
    reported = 0;
    // Parse has set the content to a path that is only good for reading, so a copy gets the real
    // folder before the run.
    Scenario shipped = *scenario;
    shipped.content = ResourceStore::DefaultRoot();
    ScenarioRunner::Run(shipped, [&reported](const nlohmann::ordered_json&) { ++reported; }, error);
    return error;
}

}  // namespace

TEST(ScenarioTest, ReadsEveryPartAndResolvesTheContentAgainstItsFolder) {
    std::string error;
    const auto scenario = Parse(R"({"content": "data", "seed": 9, "hero": 3,
        "board": [{"cell": [1, 2], "kind": "monster", "index": 4}, {"cell": [0, 0], "kind": "Gold"}],
        "steps": [{"tap": [1, 2]}, {"frames": 30}, {"retry": true}]})",
                                error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_EQ(scenario->content, std::filesystem::path("/scenarios/data"));
    EXPECT_EQ(scenario->seed, 9u);
    EXPECT_EQ(scenario->hero, 3);
    ASSERT_EQ(scenario->board.size(), 2u);
    // The text says "monster" in lower case, so the kind is found whatever the case of its first
    // letter.
    EXPECT_EQ(scenario->board[0].kind, eCardType::Monster);
    EXPECT_EQ(scenario->board[0].index, 4);
    EXPECT_EQ(scenario->board[1].index, 0);
    ASSERT_EQ(scenario->steps.size(), 3u);
    EXPECT_EQ(scenario->steps[0].command, Command::Tap({1, 2}));
    // A frames step carries no command, only the number of frames to let pass.
    EXPECT_FALSE(scenario->steps[1].command);
    EXPECT_EQ(scenario->steps[1].frames, 30);
    EXPECT_EQ(Parse(R"({"steps": []})", error)->content, std::filesystem::path("/shipped"));
}

TEST(ScenarioTest, AMalformedScenarioIsNamedWhereItGoesWrong) {
    // Each text has a single fault, so the expected message does not depend on the order of the
    // checks. Broken JSON and valid JSON of the wrong type share one message, and a cell listed
    // twice is blamed on the second entry.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"[1, 2]", "a scenario is a JSON object"},
        {"{\"seed\": 1", "a scenario is a JSON object"},
        {R"({"seed": 1})", "a scenario needs \"steps\""},
        {R"({"steps": [], "stepz": []})", "unknown key \"stepz\" (a scenario has content, seed, hero, board and steps)"},
        {R"({"seed": -4, "steps": []})", "\"seed\" needs a whole number from 0, got -4"},
        {R"({"hero": "knight", "steps": []})", "\"hero\" needs a hero id, got \"knight\""},
        {R"({"steps": [{"tap": [1]}]})", "steps[0]: \"tap\" needs a cell [row, col], got [1]"},
        {R"({"steps": [{"jump": 1}]})", "steps[0]: unknown command \"jump\""},
        {R"({"steps": [{"frames": -1}]})", "steps[0]: \"frames\" needs a number of frames from 0 to 1000000, got -1"},
        {R"({"board": [{"cell": [1, 1], "kind": "Dragon"}], "steps": []})",
         "board[0]: \"kind\" needs a card kind name (Monster, Boss, Potion, ...), got \"Dragon\""},
        {R"({"board": [{"cell": [1, 1], "kind": "Hero"}], "steps": []})",
         "board[0]: the hero is always the chosen one at its start cell"},
        {R"({"board": [{"kind": "Gold"}], "steps": []})", "board[0]: \"cell\" needs [row, col]"},
        {R"({"board": [{"cell": [0, 0], "kind": "Gold"}, {"cell": [0, 0], "kind": "Heart"}], "steps": []})",
         "board[1]: cell [0, 0] is listed twice"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(text, error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

// These texts all parse; what is wrong shows only against the board, the card tables or the hero
// list, hence at the run.
TEST(ScenarioTest, ABoardCardThatDoesNotFitOrAStepThatDoesNotApplyStopsTheRun) {
    struct Case {
        const char* text;
        const char* message;
        // How many reports arrive before the refusal. It is 0 when the board or the hero is
        // refused, since nothing is reported before the start has been set up.
        std::size_t reported;
    };
    const std::vector<Case> cases = {
        {R"({"board": [{"cell": [4, 1], "kind": "Gold"}], "steps": []})", "board[0]: cell [4, 1] is off the board", 0},
        {R"({"board": [{"cell": [2, 2], "kind": "Gold"}], "steps": []})",
         "board[0]: cell [2, 2] is the hero's start cell", 0},
        {R"({"board": [{"cell": [0, 0], "kind": "Weapon", "index": 3}], "steps": []})",
         "board[0]: the Weapon table has 3 records; there is no index 3", 0},
        {R"({"hero": 99, "steps": []})", "no hero has the id 99", 0},
        // Step 0 (the first board) and the first step are reported before the refusal.
        {R"({"steps": [{"skill": 1}, {"tap": [0, 4]}]})", "steps[1] {\"tap\":[0,4]}: cell [0, 4] is off the 4 by 4 board",
         2},
    };
    for (const Case& test : cases) {
        std::size_t reported = 0;
        EXPECT_EQ(RunError(test.text, reported), test.message);
        EXPECT_EQ(reported, test.reported) << test.text;
    }
}

// The scenario is built directly, without Parse, so the path reaches the runner unchanged, and the
// error names the Json folder beneath it.
TEST(ScenarioTest, ContentThatDoesNotLoadIsNamed) {
    Scenario scenario;
    scenario.content = "/nonexistent/content";
    std::string error;
    EXPECT_FALSE(ScenarioRunner::Run(scenario, [](const nlohmann::ordered_json&) {}, error));
    EXPECT_EQ(error, "no content tables under /nonexistent/content/Json");
}

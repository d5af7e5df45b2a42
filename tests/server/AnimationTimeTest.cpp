// The run check times a run by the events of its steps (AnimationTime); the
// play screen times it by its own clock. On every committed golden run (bot,
// window and scenario runs, on the frozen content beside them) the events'
// time must never exceed the play screen's, or a run the screen's clock lets
// by would be refused; and it must stay close enough to it to be worth
// checking.

#include "command/CommandLog.h"
#include "data/DataLoader.h"
#include "engine/ResourceStore.h"
#include "rules/RuleContent.h"
#include "rules/Rules.h"
#include "rules/Run.h"
#include "server/AnimationTime.h"
#include "sim/Replay.h"
#include "sim/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kGolden = TAPCRAWL_GOLDEN_DIR;
const std::filesystem::path kContent = kGolden / "content";
constexpr std::string_view kScenarioPrefix = "scenario-";

std::vector<std::string> LogNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kGolden / "runs")) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(".json") && !file.ends_with(".end.json")) {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AnimationTimeTest, TheEventsTimeOfEveryGoldenRunIsAtMostThePlayScreensAndNearIt) {
    ResourceStore resources(kContent);
    DataLoader loader;
    ASSERT_TRUE(loader.LoadQuietly(resources)) << loader.LastError();
    const rules::RuleContent content(loader);
    const std::vector<std::string> names = LogNames();
    ASSERT_FALSE(names.empty());
    double screenSeconds = 0.0;
    double eventSeconds = 0.0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        const auto log = CommandLog::Load(kGolden / "runs" / (name + ".json"), error);
        ASSERT_TRUE(log) << error;
        std::vector<Scenario::Card> board;
        if (name.starts_with(kScenarioPrefix)) {
            const auto scenario = Scenario::Load(
                kGolden / "scenarios" / (name.substr(kScenarioPrefix.size()) + ".json"), kContent, error);
            ASSERT_TRUE(scenario) << error;
            board = scenario->board;
        }
        const auto screen = Replay::Run(*log, kContent, error, board);
        ASSERT_TRUE(screen) << error;

        rules::Run run(content);
        ASSERT_TRUE(rules::Rules::Start(run, log->seed, log->hero));
        std::vector<std::pair<CellIndex, const DataCard*>> placed;
        for (const Scenario::Card& card : board) {
            placed.emplace_back(card.cell, loader.Cards.Find(card.kind)->GetJson()[static_cast<std::size_t>(card.index)].get());
        }
        rules::Rules::PlaceCards(run, placed);
        rules::RuleEvents events;
        std::int64_t ms = 0;
        for (const Command& command : log->commands) {
            ASSERT_FALSE(rules::Rules::ApplyCommand(run, command, events));
            ms += AnimationTime::Milliseconds(events, run);
        }
        // The play screen's clock is a float stepped in tenths of a second.
        EXPECT_LE(static_cast<double>(ms), screen->seconds * 1000.0 + 0.01)
            << "the events give " << ms << " ms, the play screen " << screen->seconds << " s";
        screenSeconds += screen->seconds;
        eventSeconds += static_cast<double>(ms) / 1000.0;
    }
    // The screen steps its clock in whole frames, so it takes a little more than the waits themselves.
    EXPECT_GE(eventSeconds, 0.8 * screenSeconds) << "the events give " << eventSeconds << " s of the play screen's "
                                                 << screenSeconds << " s";
}

}  // namespace

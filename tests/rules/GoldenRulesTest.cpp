// The committed golden runs played on the plain rules: every command's state
// hash and the whole final state must come out as the play screen recorded
// them. Scenario runs start on the cards their scenario places.

#include "command/CommandLog.h"
#include "command/StateDump.h"
#include "command/StateHash.h"
#include "core/GVar.h"
#include "data/DataLoader.h"
#include "engine/FileText.h"
#include "rules/GoldenContent.h"
#include "rules/RuleContent.h"
#include "rules/Rules.h"
#include "rules/Run.h"
#include "sim/PlaySession.h"
#include "sim/Scenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

const std::filesystem::path kGolden = TAPCRAWL_GOLDEN_DIR;
// Built from kGolden, so it must stay below it: constants in one source file are initialised in
// the order they are written.
const std::filesystem::path kRuns = kGolden / "runs";
constexpr std::string_view kFinalSuffix = ".end.json";
constexpr std::string_view kScenarioPrefix = "scenario-";

// Collects the base name of each recorded log. A run named "a" has two files, a.json with the
// commands and a.end.json with the final state; both end in ".json", so the second test keeps the
// final states out of the list.
std::vector<std::string> LogNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kRuns)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(".json") && !file.ends_with(kFinalSuffix)) {
            names.push_back(entry.path().stem().string());
        }
    }
    // A directory iterator gives no fixed order, so sorting keeps the order of runs, and of their
    // failures, the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenRulesTest : public GoldenContent {
protected:
    // Plays one log on the rules; a failure stops this log's checks only.
    static void CheckRun(const std::string& name) {
        std::string error;
        const auto log = CommandLog::Load(kRuns / (name + ".json"), error);
        ASSERT_TRUE(log) << error;
        rules::Run run(Content());
        ASSERT_TRUE(rules::Rules::Start(run, log->seed, log->hero)) << name;
        // The prefix is cut off to find the scenario's file: a run "scenario-x" reads
        // scenarios/x.json.
        if (name.starts_with(kScenarioPrefix)) {
            const auto scenario = Scenario::Load(kGolden / "scenarios" / (name.substr(kScenarioPrefix.size()) + ".json"),
                                                 kGolden / "content", error);
            ASSERT_TRUE(scenario) << name << ": " << error;
            std::vector<std::pair<CellIndex, const DataCard*>> board;
            for (const Scenario::Card& card : scenario->board) {
                board.emplace_back(card.cell, GVar::Data().Cards.Find(card.kind)->GetJson()[static_cast<std::size_t>(card.index)].get());
            }
            // The cards must lie on the board before the first command, because the recorded
            // hashes were taken with them in place.
            rules::Rules::PlaceCards(run, board);
        }
        rules::RuleEvents events;
        std::size_t checked = 0;
        for (std::size_t i = 0; i < log->commands.size(); ++i) {
            const Command& command = log->commands[i];
            const rules::Refusal refusal = rules::Rules::ApplyCommand(run, command, events);
            ASSERT_FALSE(refusal) << name << ": commands[" << i << "] " << command.ToJson().dump()
                                  << " is refused: " << refusal.message;
            // A command may carry no hash and is then only checked for being accepted. The index
            // is shared, so hashes needs an entry for each command.
            if (log->hashes[i]) {
                // Fatal on purpose: once the state has parted from the recording, later mismatches
                // would only repeat the first one.
                ASSERT_EQ(StateHash::ToText(StateHash::Of(run)), StateHash::ToText(*log->hashes[i]))
                    << name << ": the rules part from the recording at commands[" << i << "] "
                    << command.ToJson().dump();
                ++checked;
            }
        }
        EXPECT_GT(checked, 0u) << name << ": a log without state hashes guards nothing";
        const auto finalText = ReadFileText(kRuns / (name + std::string(kFinalSuffix)));
        ASSERT_TRUE(finalText) << name;
        json expected = json::parse(*finalText);
        EXPECT_EQ(StateHash::ToText(StateHash::Of(run)), expected["hash"].get<std::string>()) << name;
        // The file keeps the hash beside the dumped state. It has to go before the comparison,
        // since the dump is compared as a whole.
        expected.erase("hash");
        EXPECT_EQ(StateDump::Of(run), expected) << name;
    }

};

TEST_F(GoldenRulesTest, EveryRunComesToEveryRecordedHashAndItsFinalState) {
    const std::vector<std::string> names = LogNames();
    // Without this an empty folder would pass with nothing played.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // Names the log in failures that do not name it themselves, such as a log that fails to
        // load.
        SCOPED_TRACE(name);
        CheckRun(name);
    }
}

}  // namespace

// The committed runs under tests/golden/runs, replayed on the frozen content
// beside them: every recorded state hash and the whole final state must come
// out again. A failure names the log and the first command whose state
// differs, or the fields of the final state that differ.

#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "command/StateHash.h"
#include "engine/FileText.h"
#include "sim/Replay.h"
#include "sim/Scenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

const std::filesystem::path kGolden = TAPCRAWL_GOLDEN_DIR;
const std::filesystem::path kContent = kGolden / "content";
const std::filesystem::path kRuns = kGolden / "runs";
constexpr std::string_view kFinalSuffix = ".end.json";
constexpr std::string_view kScenarioPrefix = "scenario-";

// The names of the committed logs (runs/NAME.json), sorted.
std::vector<std::string> LogNames() {
    std::vector<std::string> names;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(kRuns, code)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(".json") && !file.ends_with(kFinalSuffix)) {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path FinalFile(const std::string& name) { return kRuns / (name + std::string(kFinalSuffix)); }

// Where the final states part: the JSON pointers of the first few differences.
std::string Differences(const json& expected, const json& got) {
    const nlohmann::json patch = nlohmann::json::diff(nlohmann::json(expected), nlohmann::json(got));
    std::string text;
    for (std::size_t i = 0; i < patch.size() && i < 8; ++i) {
        text += "\n  " + patch[i].value("op", "") + " " + patch[i].value("path", "") +
                (patch[i].contains("value") ? " -> " + patch[i]["value"].dump() : "");
    }
    if (patch.size() > 8) {
        text += "\n  … and " + std::to_string(patch.size() - 8) + " more";
    }
    return text;
}

// Replays one committed run; a failure stops this run's checks only.
void CheckRun(const std::string& name) {
    std::string error;
    const auto log = CommandLog::Load(kRuns / (name + ".json"), error);
    ASSERT_TRUE(log) << error;
    const std::size_t recorded = static_cast<std::size_t>(
        std::count_if(log->hashes.begin(), log->hashes.end(), [](const auto& hash) { return hash.has_value(); }));
    ASSERT_GT(recorded, 0u) << name << ": a log without state hashes guards nothing";

    const auto finalText = ReadFileText(FinalFile(name));
    ASSERT_TRUE(finalText) << name << ": no final state " << FinalFile(name);
    json expected = json::parse(*finalText, nullptr, false);
    ASSERT_TRUE(expected.is_object() && expected.contains("hash")) << FinalFile(name) << " is not a final state";

    std::vector<Scenario::Card> board;
    if (name.starts_with(kScenarioPrefix)) {
        const auto scenario = Scenario::Load(kGolden / "scenarios" / (name.substr(kScenarioPrefix.size()) + ".json"),
                                             kContent, error);
        ASSERT_TRUE(scenario) << name << ": " << error;
        board = scenario->board;
    }

    const auto result = Replay::Run(*log, kContent, error, board);
    ASSERT_TRUE(result) << name << ": " << error;
    ASSERT_FALSE(result->divergence) << name << ": the replay parts from the recording at "
                                     << result->divergence->Describe();
    EXPECT_EQ(result->hashesChecked, recorded) << name;
    EXPECT_TRUE(result->matches) << name << ": the replay ends on score " << result->score << ", turn "
                                 << result->turn << "; the log recorded score " << log->finalScore << ", turn "
                                 << log->finalTurn;
    EXPECT_EQ(StateHash::ToText(result->hash), expected["hash"].get<std::string>()) << name << ": the final state hash";
    expected.erase("hash");
    EXPECT_TRUE(result->rules == expected) << name << ": the final state differs from " << FinalFile(name)
                                           << Differences(expected, result->rules);
}

// One test over every log found when it runs, so that a log just added is
// replayed without the test program being built again.
TEST(GoldenRunsTest, EveryRunReplaysToEveryRecordedHashAndTheRecordedFinalState) {
    const std::vector<std::string> names = LogNames();
    ASSERT_FALSE(names.empty()) << "no runs under " << kRuns;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CheckRun(name);
    }
}

TEST(GoldenRunsTest, EveryLogHasItsFinalStateAndWasPlayedOnTheFrozenContent) {
    const std::vector<std::string> names = LogNames();
    const std::string content = ContentHash::Of(kContent);
    for (const std::string& name : names) {
        std::string error;
        const auto log = CommandLog::Load(kRuns / (name + ".json"), error);
        ASSERT_TRUE(log) << error;
        EXPECT_EQ(log->content, content) << name << " was recorded on other content than " << kContent;
        EXPECT_TRUE(std::filesystem::exists(FinalFile(name))) << name << " has no final state";
    }
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(kRuns, code)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(kFinalSuffix)) {
            const std::string name = file.substr(0, file.size() - kFinalSuffix.size());
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << file << " belongs to no log";
        }
    }
}

}  // namespace

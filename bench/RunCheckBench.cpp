// The server's run check on greedy-bot runs as the game records them (a
// state hash after every command), in its parts: reading the posted log (and
// the JSON parse alone), replaying it on the plain rules with its last hash
// checked and its animation time counted, and the whole check of a log
// without a ticket as RunCheck::Check does it. The check's goal is within five /healthz round
// trips of the service (tapcrawl-load prints that ratio); a round trip on
// loopback costs about 100 us.

#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "server/OpenStore.h"
#include "server/RuleContentCache.h"
#include "server/RuleReplay.h"
#include "server/RunCheck.h"
#include "sim/BotRun.h"
#include "sim/GreedyBot.h"
#include "sim/PlaySession.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 8;

std::vector<std::string> RecordedLogs(std::string& error) {
    SessionOptions options;
    options.capture = false;
    auto session = PlaySession::Open(options, error);
    std::vector<std::string> logs;
    GreedyBot bot;
    for (int i = 0; session && i < kRuns; ++i) {
        CommandLog log;
        if (!BotRun::Play(*session, bot, static_cast<std::uint64_t>(1000 + i), 1, error, &log)) {
            return {};
        }
        logs.push_back(log.ToJson());
    }
    return logs;
}

void Count(benchmark::State& state, const std::vector<std::string>& logs) {
    std::size_t bytes = 0;
    for (const std::string& log : logs) {
        bytes += log.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["log_bytes"] = static_cast<double>(bytes) / static_cast<double>(logs.size());
}

void BM_ReadLog(benchmark::State& state) {
    std::string error;
    const auto logs = RecordedLogs(error);
    if (logs.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CommandLog::FromJson(logs[next++ % logs.size()], error));
    }
    Count(state, logs);
}
BENCHMARK(BM_ReadLog)->Unit(benchmark::kMicrosecond);

// The JSON parse alone, the floor of reading a log as a document.
void BM_ParseLogJson(benchmark::State& state) {
    std::string error;
    const auto logs = RecordedLogs(error);
    if (logs.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(logs[next++ % logs.size()]));
    }
    Count(state, logs);
}
BENCHMARK(BM_ParseLogJson)->Unit(benchmark::kMicrosecond);

void BM_ReplayOnRules(benchmark::State& state) {
    std::string error;
    const auto texts = RecordedLogs(error);
    if (texts.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<CommandLog> logs;
    std::size_t commands = 0;
    for (const std::string& text : texts) {
        logs.push_back(*CommandLog::FromJson(text, error));
        commands += logs.back().commands.size();
    }
    const auto content = RuleContentCache::Of(ResourceStore::DefaultRoot(), ContentHash::Of(ResourceStore::DefaultRoot()));
    std::size_t next = 0;
    for (auto _ : state) {
        const auto replayed = RuleReplay::Run(*content, logs[next++ % logs.size()], {}, error);
        if (!replayed || !replayed->matches) {
            state.SkipWithError("a recorded run does not replay");
            return;
        }
    }
    Count(state, texts);
    state.counters["commands"] = static_cast<double>(commands) / static_cast<double>(logs.size());
}
BENCHMARK(BM_ReplayOnRules)->Unit(benchmark::kMicrosecond);

void BM_RunCheck(benchmark::State& state) {
    std::string error;
    const auto logs = RecordedLogs(error);
    if (logs.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto file = std::filesystem::temp_directory_path() / "tapcrawl-runcheck-bench.sqlite";
    std::filesystem::remove(file);
    auto store = OpenStore("sqlite:" + file.string());
    RunCheck check(*store, {});
    const TokenSigner tokens("bench-secret-0123456789abcdef0123");
    const RunCheck::Ranking ranking{tokens, 3600, 0.5};
    std::size_t next = 0;
    for (auto _ : state) {
        if (check.Check("bench", logs[next++ % logs.size()], ranking).status != 201) {
            state.SkipWithError("a recorded run is not accepted");
            break;
        }
    }
    Count(state, logs);
    store.reset();
    std::filesystem::remove(file);
}
BENCHMARK(BM_RunCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

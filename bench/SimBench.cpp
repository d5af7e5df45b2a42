// Whole greedy-bot runs, one thread, as `tapcrawl-sim run` plays them: a
// fresh session per run (root services made, the batch's shared tables and
// resource store taken, first board dealt), then every command until the hero is dead with
// its revive spent, then the session closed. The goal is a run of a few
// hundred turns in under 2 ms.

#include "data/DataTableShare.h"
#include "sim/BotRun.h"
#include "sim/GreedyBot.h"
#include "sim/PlaySession.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GreedyRun(benchmark::State& state) {
    // As a batch that keeps no logs: no state hashes.
    SessionOptions options = SessionOptions::ForBatch(ResourceStore::DefaultRoot());
    options.hashes = false;
    const DataTableShare tables;
    // The batch reads the content before its first run: a session opened
    // once here makes the share, so that no timed run pays for the reading.
    {
        std::string error;
        if (!PlaySession::Open(options, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    GreedyBot bot;
    std::uint64_t seed = 1;
    long turns = 0;
    for (auto _ : state) {
        std::string error;
        auto session = PlaySession::Open(options, error);
        const auto result = session ? BotRun::Play(*session, bot, seed++, 1, error) : std::nullopt;
        if (!result) {
            state.SkipWithError(error.c_str());
            break;
        }
        turns += result->turn - 1;
    }
    state.counters["turns_per_run"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
    state.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GreedyRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

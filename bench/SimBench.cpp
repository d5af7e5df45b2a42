// Whole greedy-bot runs, one thread, as `tapcrawl-sim run` plays them: on the
// plain rules, from the first board until the hero is dead with its revive
// spent, on content read once before timing. The goal is a run of a few
// hundred turns in under 2 ms.

#include "core/GVar.h"
#include "data/DataLoader.h"
#include "rules/RuleContent.h"
#include "sim/BotRun.h"
#include "sim/GreedyBot.h"
#include "sim/PlaySession.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GreedyRun(benchmark::State& state) {
    std::string error;
    const auto session = PlaySession::Open(SessionOptions::ForBatch(ResourceStore::DefaultRoot()), error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    const rules::RuleContent content(GVar::Data());
    GreedyBot bot;
    std::uint64_t seed = 1;
    long turns = 0;
    for (auto _ : state) {
        const auto result = BotRun::Play(content, bot, seed++, 1, error);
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

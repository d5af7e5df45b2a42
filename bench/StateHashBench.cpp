// The state hash a run's log keeps after every command: the walk over the
// whole rule state (counters, factory, every card with its statistics,
// equipment, buffs and skills, the inventory, the offer) folded into 64 bits.
// Timed on boards in the middle of greedy-bot runs, where the hero carries
// equipment and items. A turn of the rules costs about 5 us (RulesBench); the
// goal for the hash is under a tenth of that.

#include "command/StateHash.h"
#include "data/DataTableShare.h"
#include "sim/BotRun.h"
#include "sim/GreedyBot.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StateHash(benchmark::State& state) {
    const SessionOptions options = SessionOptions::ForBatch(ResourceStore::DefaultRoot());
    const DataTableShare tables;
    std::string error;
    CommandLog log;
    {
        auto session = PlaySession::Open(options, error);
        GreedyBot bot;
        if (!session || !BotRun::Play(*session, bot, 1, 1, error, &log)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    // The board halfway through the run.
    auto session = PlaySession::Open(options, error);
    if (!session || !session->Start(log.seed, log.hero, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlayCommands commands(*session);
    for (std::size_t i = 0; i < log.commands.size() / 2; ++i) {
        commands.Play(log.commands[i]);
    }
    const Stage& stage = session->GetStage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(StateHash::Of(stage));
    }
}
BENCHMARK(BM_StateHash);

}  // namespace

BENCHMARK_MAIN();

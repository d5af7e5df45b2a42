// The rules as plain values against the reference's bare array model, in one
// run. BM_ModelRulesTurn: one command of recorded greedy-bot runs applied to
// a run of the rules (check, step, events), the runs recorded before timing;
// goal well under 1 us. BM_ModelGreedyTurn: a headless turn with the greedy
// bot choosing on the rules and the rules applying its choice, a new run
// started when one ends; goal within 10x of BM_ReferenceArrayTurn, the
// reference's turn of a 4x4 array of small structs (reference/TurnModel.cpp).

#include "core/GVar.h"
#include "data/DataLoader.h"
#include "engine/ResourceStore.h"
#include "reference/TurnModel.h"
#include "rules/RuleContent.h"
#include "rules/Rules.h"
#include "sim/BotRun.h"
#include "sim/GreedyBot.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRecordedRuns = 40;

// The shipped content, read once.
struct Content {
    std::unique_ptr<PlaySession> session;
    std::unique_ptr<rules::RuleContent> rules;
    std::string error;

    static Content& Get() {
        static Content content = [] {
            Content loaded;
            loaded.session = PlaySession::Open(SessionOptions::ForBatch(ResourceStore::DefaultRoot()), loaded.error);
            if (loaded.session) {
                loaded.rules = std::make_unique<rules::RuleContent>(GVar::Data());
            }
            return loaded;
        }();
        return content;
    }
};

void BM_ModelRulesTurn(benchmark::State& state) {
    Content& content = Content::Get();
    if (!content.rules) {
        state.SkipWithError(content.error.c_str());
        return;
    }
    std::vector<CommandLog> runs(kRecordedRuns);
    GreedyBot bot;
    std::string error;
    for (int i = 0; i < kRecordedRuns; ++i) {
        if (!BotRun::Play(*content.rules, bot, static_cast<std::uint64_t>(i + 1), 1, error, &runs[static_cast<std::size_t>(i)])) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    rules::Run run(*content.rules);
    rules::RuleEvents events;
    std::size_t current = 0;
    std::size_t next = 0;
    long commands = 0;
    long turns = 0;
    rules::Rules::Start(run, runs[0].seed, runs[0].hero);
    for (auto _ : state) {
        if (next == runs[current].commands.size()) {
            state.PauseTiming();
            turns += run.counters.turn - 1;
            if (run.counters.turn != runs[current].finalTurn || run.counters.score != runs[current].finalScore) {
                state.SkipWithError("a recorded run played differently");
                return;
            }
            current = (current + 1) % runs.size();
            next = 0;
            rules::Rules::Start(run, runs[current].seed, runs[current].hero);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(rules::Rules::ApplyCommand(run, runs[current].commands[next++], events));
        ++commands;
    }
    turns += run.counters.turn - 1;
    state.counters["turns_per_command"] = benchmark::Counter(static_cast<double>(turns) / std::max(1L, commands));
}
BENCHMARK(BM_ModelRulesTurn)->MinTime(1.0);

void BM_ModelGreedyTurn(benchmark::State& state) {
    Content& content = Content::Get();
    if (!content.rules) {
        state.SkipWithError(content.error.c_str());
        return;
    }
    rules::Run run(*content.rules);
    rules::RuleEvents events;
    GreedyBot bot;
    std::uint64_t seed = 1;
    const auto startRun = [&] {
        rules::Rules::Start(run, seed, 1);
        bot.Begin(seed++);
    };
    startRun();
    long turns = 0;
    for (auto _ : state) {
        if (!run.HeroAlive() && run.revived) {
            turns += run.counters.turn - 1;
            startRun();
        }
        const int turn = run.counters.turn;
        const Command command = bot.Choose(run);
        CommandOutcome outcome;
        outcome.applied = !rules::Rules::ApplyCommand(run, command, events);
        outcome.accepted = run.counters.turn > turn;
        bot.Observe(command, outcome);
    }
    turns += run.counters.turn - 1;
    state.counters["turns"] = benchmark::Counter(static_cast<double>(turns));
    state.SetItemsProcessed(turns);
}
BENCHMARK(BM_ModelGreedyTurn)->MinTime(1.0);

void BM_ReferenceArrayTurn(benchmark::State& state) {
    ReferenceTurnModel model;
    for (auto _ : state) {
        model.Turn();
    }
    benchmark::DoNotOptimize(model.Score());
    state.SetItemsProcessed(model.Turns());
}
BENCHMARK(BM_ReferenceArrayTurn)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

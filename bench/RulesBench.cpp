// One turn of the rules on a full board: a tap, the contact, the turn advance,
// the slides, the refill and the counter-attacks, run frame by frame on the
// fake clock until the stage is at rest. The greedy bot picks the taps (its
// thinking is not timed); a run that ends is followed by a fresh one, untimed.
// The goal is under 5 us of CPU per turn.
// Making and removing one card is measured apart, against a frame at rest.

#include "cards/CardHero.h"
#include "sim/GreedyBot.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RulesTurn(benchmark::State& state) {
    std::string error;
    SessionOptions options;
    options.capture = false;
    auto session = PlaySession::Open(options, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    GreedyBot bot;
    std::uint64_t seed = 1;
    const auto startRun = [&] {
        if (!session->Start(seed, 1, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        bot.Begin(seed++);
        return true;
    };
    if (!startRun()) {
        return;
    }
    PlayCommands commands(*session);
    long turns = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The bot revives once; after the second death the next run starts.
        if (!session->Hero()->IsAlive() && session->GetStage().IsRevived() && !startRun()) {
            break;
        }
        const Command command = bot.Choose(*session);
        const int turn = session->GetStage().Turn();
        const long frameBefore = session->GetWorld().GetTime().frameCount;
        state.ResumeTiming();

        const CommandOutcome outcome = commands.Play(command);

        state.PauseTiming();
        bot.Observe(command, outcome);
        turns += session->GetStage().Turn() > turn ? 1 : 0;
        frames += session->GetWorld().GetTime().frameCount - frameBefore;
        state.ResumeTiming();
    }
    state.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["frames_per_command"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RulesTurn)->Unit(benchmark::kMicrosecond);

// A board at rest, for the two below: with `remake`, each frame one card is
// taken off the board and a new one made in its cell, so the difference of
// the two is what making and removing a card costs (the removed card's tree
// goes back to the card template's pool at the end of the frame with its
// card class, view and skills, and the next frame's card, of the same kind,
// takes it with them).
void RunRestFrames(benchmark::State& state, bool remake) {
    std::string error;
    SessionOptions options;
    options.capture = false;
    auto session = PlaySession::Open(options, error);
    if (!session || !session->Start(1, 1, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    StageCards& cards = *session->GetStage().Cards();
    const CellIndex corner(0, 0);  // the hero starts in the middle
    for (auto _ : state) {
        if (remake) {
            cards.RemoveCard(corner);
            benchmark::DoNotOptimize(cards.CreateCard(eCardType::Monster, corner, true));
        }
        session->StepFrames(1);
    }
}

void BM_RestFrame(benchmark::State& state) { RunRestFrames(state, false); }
BENCHMARK(BM_RestFrame)->Unit(benchmark::kMicrosecond);

void BM_CardRemakeFrame(benchmark::State& state) { RunRestFrames(state, true); }
BENCHMARK(BM_CardRemakeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

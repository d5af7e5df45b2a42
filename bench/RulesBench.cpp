// One turn of the rules on a full board: a tap, the contact, the turn advance,
// the slides, the refill and the counter-attacks, run frame by frame on the
// fake clock until the stage is at rest. The commands are those of greedy-bot
// runs recorded before timing, each run on a fresh session as `tapcrawl-sim
// run` plays it; the timed loop replays them one command per iteration and
// pauses the clock only between runs. Pausing around every command would add
// the clock reads themselves, about 1 us a pause, to each command.
// The goal is under 5 us of CPU per turn.
// Making and removing one card is measured apart, against a frame at rest.

#include "cards/CardHero.h"
#include "command/CommandLog.h"
#include "data/DataTableShare.h"
#include "sim/BotRun.h"
#include "sim/GreedyBot.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace {

constexpr int kRecordedRuns = 40;

std::optional<std::vector<CommandLog>> RecordGreedyRuns(const SessionOptions& options, std::string& error) {
    std::vector<CommandLog> runs(kRecordedRuns);
    GreedyBot bot;
    for (int i = 0; i < kRecordedRuns; ++i) {
        auto session = PlaySession::Open(options, error);
        if (!session || !BotRun::Play(*session, bot, static_cast<std::uint64_t>(i + 1), 1, error, &runs[i])) {
            return std::nullopt;
        }
    }
    return runs;
}

void BM_RulesTurn(benchmark::State& state) {
    // The turn alone: the state hash a kept log adds is timed in StateHashBench.
    SessionOptions options = SessionOptions::ForBatch(ResourceStore::DefaultRoot());
    options.hashes = false;
    const DataTableShare tables;
    std::string error;
    const auto runs = RecordGreedyRuns(options, error);
    if (!runs) {
        state.SkipWithError(error.c_str());
        return;
    }

    std::unique_ptr<PlaySession> session;
    std::optional<PlayCommands> commands;
    std::size_t run = 0;
    std::size_t next = 0;
    long turns = 0;
    long frames = 0;
    // Closes the run being replayed, checks that it ended as recorded, and
    // opens the next one on a fresh session.
    const auto nextRun = [&](bool first) {
        if (!first) {
            const CommandLog& played = (*runs)[run];
            turns += session->GetStage().Turn() - 1;
            frames += session->GetWorld().GetTime().frameCount;
            if (session->GetStage().Turn() != played.finalTurn || session->GetStage().Props().Score != played.finalScore) {
                error = "seed " + std::to_string(played.seed) + " replayed differently from its recording";
                return false;
            }
            run = (run + 1) % runs->size();
        }
        // A session's services are the process's while it is open: the old
        // one closes before the next opens.
        commands.reset();
        session.reset();
        session = PlaySession::Open(options, error);
        if (!session || !session->Start((*runs)[run].seed, (*runs)[run].hero, error)) {
            return false;
        }
        frames -= session->GetWorld().GetTime().frameCount;
        commands.emplace(*session);
        next = 0;
        return true;
    };
    if (!nextRun(true)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (next == (*runs)[run].commands.size()) {
            state.PauseTiming();
            if (!nextRun(false)) {
                state.SkipWithError(error.c_str());
                break;
            }
            state.ResumeTiming();
        }
        commands->Play((*runs)[run].commands[next++]);
    }
    // The run cut short by the end of timing counts up to where it stands.
    turns += session->GetStage().Turn() - 1;
    frames += session->GetWorld().GetTime().frameCount;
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

/*
 * Gates the player's actions on a resting stage, logs them, and opens each new run's log with the
 * seed that its rules really use.
 */
#include "panels/PlayActions.h"

#include "command/RunRecorder.h"
#include "core/GVar.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "online/PlayGame.h"
#include "stage/CardMove.h"
#include "stage/Stage.h"

bool PlayActions::IsAtRest(const Stage& stage) {
    // Play animations count only once the stage has cards.
    const CardMove* move = stage.Move();
    return !(move && move->Moving()) && !(stage.Cards() && stage.IsPlayAnimation()) && !stage.IsSequenceRunning() &&
           !stage.HasRunningSequence();
}

bool PlayActions::CanAct(const World& world) {
    const Stage* stage = world.Service<Stage>();
    return !stage || IsAtRest(*stage);
}

void PlayActions::Record(World& world, const Command& command) {
    if (const Stage* stage = world.Service<Stage>(); stage && stage->IsWatched()) {
        return;
    }
    if (RunRecorder* recorder = world.Service<RunRecorder>(); recorder && !recorder->IsReplaying()) {
        recorder->Record(command);
    }
}

void PlayActions::BeginRun(RunRecorder& recorder, int hero, std::string content, std::string program) {
    std::optional<PlayTicket> ticket = GVar::GS().TakeRunTicket(hero);
    // SeedProcess returns the seed in use, with or without a ticket, and that value goes into the
    // log. An empty ticket text there is what ResultDialog shows as unranked.
    const std::uint64_t seed = Random::SeedProcess(ticket ? std::optional(ticket->seed) : std::nullopt);
    recorder.Begin(seed, hero, std::move(content), std::move(program), ticket ? std::move(ticket->text) : "");
}

#include "panels/PlayActions.h"

#include "command/RunRecorder.h"
#include "engine/World.h"
#include "stage/CardMove.h"
#include "stage/Stage.h"

bool PlayActions::IsAtRest(const Stage& stage) {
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

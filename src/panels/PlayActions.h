#pragma once

#include <string>

struct Command;
class RunRecorder;
class Stage;
class World;

// The one door through which the play screen's controls act on the run.
// A control acts only while the stage is at rest (no slide, clip or step
// sequence, the item offer's delay included): a replay applies every command
// at rest, so an action taken mid-sequence could not be rebuilt exactly.
// Every action taken is recorded in the run's log when a recorder is there.
class PlayActions {
public:
    PlayActions() = delete;

    static bool IsAtRest(const Stage& stage);
    // True when the screen's stage is at rest (or there is no stage).
    static bool CanAct(const World& world);
    // Appends `command` to the run's log; nothing while a resumed run is being
    // replayed, nor for a watched run.
    static void Record(World& world, const Command& command);
    // Seeds the rules for a new run with `hero` and starts its log: on the
    // service's run ticket when one is ready (the run may rank), else on a
    // seed of its own (the run does not rank).
    static void BeginRun(RunRecorder& recorder, int hero, std::string content, std::string program);
};

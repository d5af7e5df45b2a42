#pragma once

#include "command/CommandLog.h"
#include "scenes/SceneController.h"

#include <optional>

class CardInfoDialog;
class ItemBuyDialog;
class MainDialog;
class ResultDialog;
class RunRecorder;
class RunWatcher;
class SelectMode;
class SkillTooltip;
class Stage;
class Tutorial;
struct Command;

// The play screen's controller. It finds the screen's dialogs and hides
// them, opens the tutorial on the first frame when the settings ask for it,
// closes what is on top on Escape, and keeps the run's command log: it seeds
// each run, admits the commands of the screen's controls only while the
// stage is at rest and records every one taken. A run interrupted earlier is rebuilt here by replaying its
// log command by command, each at rest, as it was played, fast-forwarded.
// A watched run (RunWatch) is played back by the RunWatcher beside it: then
// the screen keeps no log and refuses the player's taps.
class MainScene : public SceneController {
public:
    // The Escape key on key-up: the first open thing, in this order, is
    // closed; during play it opens or closes the result dialog.
    void OnKeyUp();
    // A command of the screen's controls: taken only at rest, applied by the stage and recorded.
    bool OnCommand(const Command& command);
    // Carries out one command of a log on the stage, showing what the player saw of it.
    void Apply(const Command& command);

    bool IsResuming() const { return m_resuming; }
    bool IsWatching() const { return m_watching; }
    Stage* GetStage() const { return m_stage; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnKeyEsc() override { OnKeyUp(); }

private:
    // Game time of one replay step (the simulator's step) and the wall time
    // the replay may take per drawn frame.
    static constexpr float kReplayStepSeconds = 0.1f;
    static constexpr float kReplayBudgetSeconds = 1.0f / 30.0f;

    void BeginRunLog();
    Coroutine ResumeSequence(CommandLog log);
    void EndResume();

    Stage* m_stage = nullptr;
    MainDialog* m_mainDialog = nullptr;
    CardInfoDialog* m_cardInfoDialog = nullptr;
    ResultDialog* m_resultDialog = nullptr;
    SkillTooltip* m_skillTooltip = nullptr;
    ItemBuyDialog* m_itemBuyDialog = nullptr;
    Tutorial* m_tutorial = nullptr;
    SelectMode* m_selectMode = nullptr;
    RunRecorder* m_recorder = nullptr;
    RunWatcher* m_watcher = nullptr;
    SceneObject* m_resumeShade = nullptr;
    std::optional<CommandLog> m_resume;
    bool m_resuming = false;
    bool m_watching = false;
};

#include "scenes/MainScene.h"

#include "command/Command.h"
#include "command/ContentHash.h"
#include "command/RunRecorder.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/Sound.h"
#include "data/DataTextGroup.h"
#include "engine/IPlatform.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "online/PlayGame.h"
#include "panels/CardInfoDialog.h"
#include "panels/PlayActions.h"
#include "panels/ResultDialog.h"
#include "panels/SkillTooltip.h"
#include "scenes/MainDialog.h"
#include "scenes/RunWatcher.h"
#include "scenes/Tutorial.h"
#include "skills/SelectMode.h"
#include "stage/ItemBuyDialog.h"
#include "stage/ItemBuySlot.h"
#include "stage/Stage.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void MainScene::OnCreate() {
    SceneController::OnCreate();
    World& world = GetWorld();
    m_stage = world.Service<Stage>();
    m_mainDialog = UIUtil::FindDialog<MainDialog>(world);
    m_cardInfoDialog = UIUtil::FindDialog<CardInfoDialog>(world);
    m_resultDialog = UIUtil::FindDialog<ResultDialog>(world);
    m_skillTooltip = UIUtil::FindDialog<SkillTooltip>(world);
    m_itemBuyDialog = UIUtil::FindDialog<ItemBuyDialog>(world);
    m_tutorial = UIUtil::FindDialog<Tutorial>(world);
    m_selectMode = UIUtil::FindDialog<SelectMode>(world);
    m_resumeShade = SceneObjectUtil::FindObjectInChildren(Object().Parent(), "ResumeShade");
    if (m_mainDialog) {
        m_mainDialog->Hide();
    }
    if (m_cardInfoDialog) {
        m_cardInfoDialog->Init();
        m_cardInfoDialog->Hide();
    }
    if (m_resultDialog) {
        m_resultDialog->Init();
        UIUtil::SetVisible(*m_resultDialog, false);
    }
    if (m_skillTooltip) {
        m_skillTooltip->Hide();
    }
    if (m_itemBuyDialog) {
        m_itemBuyDialog->Hide();
        if (m_mainDialog) {
            m_mainDialog->ConfirmItemBuyClose(*m_itemBuyDialog);
        }
    }
    if (m_tutorial) {
        m_tutorial->Hide();
    }
    if (m_resumeShade) {
        m_resumeShade->SetActive(false);
    }
    if (m_stage) {
        m_stage->CommandHandler = [this](const Command& command) { return OnCommand(command); };
    }
    m_watcher = Object().GetComponent<RunWatcher>();
    m_watching = m_watcher && m_stage && m_watcher->Begin(*m_stage);
    // A watched run is nobody's run now: no log is kept and the recorder's files stay as they are.
    if (!m_watching) {
        m_recorder = world.Service<RunRecorder>();
        BeginRunLog();
    }
}

// The run's seed is set before the stage deals its first board (at its first frame).
void MainScene::BeginRunLog() {
    if (!m_recorder) {
        return;
    }
    m_resume = m_recorder->TakeResume();
    if (m_resume) {
        GVar::Game().HeroID = m_resume->hero;
        Random::SeedProcess(m_resume->seed);
        m_recorder->Continue(*m_resume);
    } else {
        PlayActions::BeginRun(*m_recorder, GVar::Game().HeroID, ContentHash::Of(GetWorld().Resources().Root()),
                              GetWorld().Platform().VersionName());
    }
    // The score report takes the finished run's log to the server with it,
    // with the figures of this moment: a report comes in the middle of the
    // death sequence, after the last rest the log's figures were taken at.
    GVar::GS().SetRunLogSource([this] {
        if (m_stage) {
            m_recorder->SetFigures(m_stage->Props().Score, m_stage->Props().Turn);
        }
        return m_recorder->Log().ToJson();
    });
}

void MainScene::OnStart() {
    if (m_tutorial && GVar::Config().ShowTutorial && !m_resume && !m_watching) {
        m_tutorial->Show();
    }
    if (m_resume) {
        StartCoroutine(ResumeSequence(std::move(*m_resume)));
        m_resume.reset();
    }
}

void MainScene::OnUpdate() {
    // The log on disk carries the run's figures as of the last rest.
    if (m_recorder && m_stage && !m_resuming && m_stage->Cards() && PlayActions::IsAtRest(*m_stage)) {
        m_recorder->SetFigures(m_stage->Props().Score, m_stage->Props().Turn);
    }
}

void MainScene::OnDestroy() {
    // The screen can go away in the middle of a replay. Catch-up mode and muted effects are set on
    // the world and the sound, not on this object, so they are undone here.
    if (m_resuming) {
        EndResume();
    }
    if (m_recorder) {
        m_recorder->SetReplaying(false);
        // The installed callback points at this object and must not outlast it.
        GVar::GS().SetRunLogSource(nullptr);
    }
}

bool MainScene::OnCommand(const Command& command) {
    if (!m_stage) {
        return false;
    }
    if (m_resuming || m_watching || !PlayActions::IsAtRest(*m_stage)) {
        GVar::Sound().PlayMiss();
        return false;
    }
    if (!m_stage->ApplyCommand(command)) {
        return false;
    }
    PlayActions::Record(GetWorld(), command);
    return true;
}

void MainScene::OnKeyUp() {
    if (m_watching) {
        PlayClick();
        m_watcher->Leave();
        return;
    }
    if (m_resuming) {
        return;
    }
    if (m_mainDialog && m_mainDialog->IsVisible()) {
        PlayClick();
        m_mainDialog->Hide();
    } else if (m_skillTooltip && m_skillTooltip->IsVisible()) {
        PlayClick();
        m_skillTooltip->Hide();
    } else if (m_cardInfoDialog && m_cardInfoDialog->IsVisible()) {
        PlayClick();
        m_cardInfoDialog->Hide();
    } else if (m_itemBuyDialog && m_itemBuyDialog->IsVisible()) {
        m_itemBuyDialog->RequestClose();
    } else if (!m_selectMode || m_selectMode->IsNormalMode()) {
        PlayClick();
        if (m_resultDialog) {
            m_resultDialog->Show(!m_resultDialog->IsVisible());
        }
    } else if (m_stage) {
        // A target is being chosen: Escape takes the choice back as the slot's second tap
        // does, with the same command, so that a replay of the log takes it back too.
        m_stage->Give(Command::Skill(m_stage->ChosenSkillSlot()));
    }
}

void MainScene::Apply(const Command& command) {
    // The player's pick among the offer's slots and the result dialog put
    // away are shown as the player saw them; the command itself is the stage's.
    if (command.type == Command::eType::Offer && m_itemBuyDialog && command.slot >= 0 &&
        command.slot < static_cast<int>(m_itemBuyDialog->Slots().size())) {
        m_itemBuyDialog->OnSlotClick(*m_itemBuyDialog->Slots()[static_cast<std::size_t>(command.slot)]);
    }
    if (command.type == Command::eType::Revive && m_resultDialog) {
        UIUtil::SetVisible(*m_resultDialog, false);
    }
    m_stage->ApplyCommand(command);
}

Coroutine MainScene::ResumeSequence(CommandLog log) {
    m_resuming = true;
    m_recorder->SetReplaying(true);
    if (m_resumeShade) {
        m_resumeShade->SetActive(true);
        UIUtil::SetText(*m_resumeShade, GVar::Texts().Find("resume_now"));
    }
    // The rules do not care how long a frame is, so the rebuild runs in
    // coarse steps, many per drawn frame, behind the shade and without a sound.
    GVar::Sound().SetEffectsMuted(true);
    GetWorld().BeginCatchUp(kReplayStepSeconds, kReplayBudgetSeconds);
    Log::Write("Resuming a run of " + std::to_string(log.commands.size()) + " commands");
    for (std::size_t i = 0; i < log.commands.size(); ++i) {
        co_await WaitUntil{[this] { return m_stage->Cards() && PlayActions::IsAtRest(*m_stage); }};
        // Only a death the rebuilt run ends on is posted: one it passed
        // through would send the whole log, whose replay ends elsewhere.
        GVar::GS().HoldScoreReports(i + 1 < log.commands.size());
        Apply(log.commands[i]);
    }
    co_await WaitUntil{[this] { return PlayActions::IsAtRest(*m_stage); }};
    EndResume();
}

void MainScene::EndResume() {
    GetWorld().EndCatchUp();
    GVar::Sound().SetEffectsMuted(false);
    m_recorder->SetReplaying(false);
    if (m_resumeShade) {
        m_resumeShade->SetActive(false);
    }
    m_resuming = false;
    GVar::GS().HoldScoreReports(false);
}

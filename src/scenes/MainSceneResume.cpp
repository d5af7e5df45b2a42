/*
 * Finds out whether a run left unfinished can be continued and puts the question to the player.
 * Offer sorts out the logs that cannot be continued; AskToContinue sets up the dialog, whose
 * delegates act later, when the player answers. The log is shared among those delegates because
 * they outlive the call that made them.
 */
#include "scenes/MainSceneResume.h"

#include "command/ContentHash.h"
#include "command/RunRecorder.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Sound.h"
#include "data/DataTextGroup.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "scenes/GameScenes.h"
#include "scenes/MainDialog.h"

bool MainSceneResume::Offer(World& world, MainDialog& dialog) {
    RunRecorder* recorder = world.Service<RunRecorder>();
    if (!recorder || recorder->IsRecording()) {
        return false;
    }
    std::string error;
    std::optional<CommandLog> log = recorder->LoadUnfinished(error);
    // An empty error means that no run was left over; a filled one means that a log exists but
    // cannot be read, which is worth a log entry.
    if (!log) {
        if (!error.empty()) {
            Log::Write("The interrupted run cannot be read: " + error);
        }
        return false;
    }
    if (log->content != ContentHash::Of(world.Resources().Root())) {
        const auto aside = recorder->SetAsideUnfinished();
        // If setting the file aside gave no path, the message names the file where it still lies.
        Log::Write("The interrupted run was played on other content and cannot be rebuilt; kept as " +
                   (aside ? aside->string() : recorder->CurrentFile().string()));
        return false;
    }
    // Without commands there is nothing to rebuild, so the log is archived without asking.
    if (log->commands.empty()) {
        recorder->ArchiveUnfinished();
        return false;
    }
    AskToContinue(world, dialog, std::make_shared<const CommandLog>(std::move(*log)));
    return true;
}

void MainSceneResume::AskToContinue(World& world, MainDialog& dialog, std::shared_ptr<const CommandLog> run) {
    RunRecorder* recorder = world.Service<RunRecorder>();
    dialog.Initialize();
    dialog.SetSubject("");
    dialog.SetText(GVar::Texts().Find("resume_question"));
    // World and dialog are held by reference and must live until the answer; the log is held by
    // shared pointer. The resume request is made before the scene loads, so it is ready for the
    // play screen.
    dialog.SetYesDelegate([&world, recorder, run] {
        GVar::Sound().PlayClick(false);
        GVar::Game().GameType = eGameType::Single4x4;
        recorder->RequestResume(*run);
        world.LoadScene(GameScenes::Main);
    });
    // A run given up cannot be had back: "no" asks once more before it goes to the history.
    dialog.SetNoDelegate([&world, &dialog, recorder, run] {
        GVar::Sound().PlayClick(false);
        dialog.Initialize();
        dialog.SetSubject("");
        dialog.SetText(GVar::Texts().Find("resume_discard_question"));
        dialog.SetYesDelegate([recorder] {
            GVar::Sound().PlayClick(false);
            recorder->ArchiveUnfinished();
        });
        // A second "no" returns to the first question with the same log, so nothing is lost by
        // changing one's mind.
        dialog.SetNoDelegate([&world, &dialog, run] {
            GVar::Sound().PlayClick(false);
            AskToContinue(world, dialog, run);
        });
        dialog.Show();
    });
    dialog.Show();
}

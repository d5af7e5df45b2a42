/*
 * Connects the menu's buttons, texts and dialogs to their actions. OnCreate looks the parts up and
 * binds the handlers, OnStart picks the dialog to open first and fills in the texts, and the
 * handlers then load the next scene. A part that the layout lacks leaves its pointer null, and it
 * is tested before use.
 */
#include "scenes/MenuScene.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/LanguageSelectDialog.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/GameScenes.h"
#include "scenes/IOnlineStatus.h"
#include "scenes/MainDialog.h"
#include "scenes/MainSceneResume.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

namespace {

// Returns null when the button is missing, and the handler is then dropped. Handlers are added,
// not replaced, so binding the same button twice would run both.
Button* BindButton(const Component& owner, const char* name, std::function<void()> handler) {
    auto* button = SceneObjectUtil::FindComponentInChildren<Button>(&owner, name);
    if (button) {
        button->onClick.Add(std::move(handler));
    }
    return button;
}

}  // namespace

void MenuScene::OnCreate() {
    SceneController::OnCreate();
    // Both dialogs are hidden here; OnStart, which runs later, shows the one that is needed.
    m_mainDialog = UIUtil::FindDialog<MainDialog>(GetWorld());
    if (m_mainDialog) {
        m_mainDialog->Hide();
    }
    m_languageDialog = UIUtil::FindDialog<LanguageSelectDialog>(GetWorld());
    if (m_languageDialog) {
        m_languageDialog->SetHandler([this] { OnLanguageChanged(); });
        UIUtil::SetVisible(*m_languageDialog, false);
    }
    m_play = BindButton(*this, "Play", [this] { OnSingle4x4(); });
    m_score = BindButton(*this, "Score", [this] { OnScore(); });
    m_history = BindButton(*this, "History", [this] { OnHistory(); });
    m_config = BindButton(*this, "Config", [this] { OnConfig(); });
    m_welcome = SceneObjectUtil::FindComponentInChildren<Text>(this, "Welcome");
    if (m_welcome) {
        // Stays blank until OnStart fills in the name.
        m_welcome->text.clear();
    }
}

void MenuScene::OnStart() {
    // Choosing the language comes before the offer to continue a run, so the two dialogs never
    // open together at start. If the language dialog is missing, a first launch goes on to the
    // offer as well.
    if (m_languageDialog && GVar::Config().First) {
        m_languageDialog->ShowDialog(true);
    } else if (m_mainDialog) {
        MainSceneResume::Offer(GetWorld(), *m_mainDialog);
    }
    SetButtonLabels();
    if (m_welcome) {
        const IOnlineStatus* online = GetWorld().Service<IOnlineStatus>();
        // The question marks stand in for the name when the world has no online service.
        m_welcome->text = TextFormat::Format(GVar::Texts().Find("menu_welcome"),
                                             online ? online->GetDisplayName() : std::string("???"));
    }
}

// Looks the texts up anew on each call, so it serves both the start and a change of language.
void MenuScene::SetButtonLabels() {
    const DataTextGroup& texts = GVar::Texts();
    if (m_play) {
        UIUtil::SetText(*m_play, texts.Find("menu_play"));
    }
    if (m_score) {
        UIUtil::SetText(*m_score, texts.Find("menu_score"));
    }
    if (m_config) {
        UIUtil::SetText(*m_config, texts.Find("menu_config"));
    }
    if (m_history) {
        UIUtil::SetText(*m_history, texts.Find("history_button"));
    }
}

void MenuScene::OnLanguageChanged() { SetButtonLabels(); }

void MenuScene::OnExit() {
    PlayClick();
    if (!m_mainDialog) {
        return;
    }
    // Works as a toggle: an open dialog, whatever it asks, is closed first, and only the next call
    // brings up the exit question.
    if (m_mainDialog->IsVisible()) {
        m_mainDialog->Hide();
    } else {
        m_mainDialog->SetExitApp();
        m_mainDialog->Show();
    }
}

void MenuScene::OnSingle4x4() {
    PlayClick();
    // LoadScene takes only a scene name, so the chosen mode travels in the shared game instance
    // and has to be set before the load.
    GVar::Game().GameType = eGameType::Single4x4;
    LoadScene(GameScenes::Prepare);
}

void MenuScene::OnScore() {
    PlayClick();
    LoadScene(GameScenes::Score);
}

void MenuScene::OnHistory() {
    PlayClick();
    LoadScene(GameScenes::History);
}

void MenuScene::OnConfig() {
    PlayClick();
    LoadScene(GameScenes::Config);
}

#include "scenes/ConfigScene.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/LanguageSelect.h"
#include "core/Sound.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "scenes/CheckButton.h"
#include "scenes/GameScenes.h"
#include "ui/SceneObjectUtil.h"

void ConfigScene::OnCreate() {
    SceneController::OnCreate();
    m_bgm = SceneObjectUtil::FindComponentInChildren<CheckButton>(this, "BGM");
    m_soundFX = SceneObjectUtil::FindComponentInChildren<CheckButton>(this, "SoundFX");
    m_vibration = SceneObjectUtil::FindComponentInChildren<CheckButton>(this, "Vibration");
    m_tutorial = SceneObjectUtil::FindComponentInChildren<CheckButton>(this, "Tutorial");
    if (Button* button = m_bgm ? m_bgm->GetButton() : nullptr) {
        button->onClick.Add([this] { OnBGM(); });
    }
    if (Button* button = m_soundFX ? m_soundFX->GetButton() : nullptr) {
        button->onClick.Add([this] { OnSoundFX(); });
    }
    if (Button* button = m_vibration ? m_vibration->GetButton() : nullptr) {
        button->onClick.Add([this] { OnVibration(); });
    }
    if (Button* button = m_tutorial ? m_tutorial->GetButton() : nullptr) {
        button->onClick.Add([this] { OnTutorial(); });
    }
    if (auto* back = SceneObjectUtil::FindComponentInChildren<Button>(this, "Back")) {
        back->onClick.Add([this] { OnBack(); });
    }
    m_language = SceneObjectUtil::FindComponentInChildren<LanguageSelect>(this, "Language");
    if (m_language) {
        m_language->AddListener([this] { RefreshButtonTexts(); });
    }
}

void ConfigScene::OnStart() {
    // The selector shows the settings' language by itself when it starts.
    RefreshChecks();
    RefreshButtonTexts();
}

void ConfigScene::RefreshChecks() {
    if (m_bgm) {
        m_bgm->SetCheck(GVar::Config().BGM);
    }
    if (m_soundFX) {
        m_soundFX->SetCheck(GVar::Config().SoundFX);
    }
    if (m_vibration) {
        m_vibration->SetCheck(GVar::Config().Vibration);
    }
    if (m_tutorial) {
        m_tutorial->SetCheck(GVar::Config().ShowTutorial);
    }
}

void ConfigScene::RefreshButtonTexts() {
    if (m_bgm) {
        m_bgm->SetText(GVar::Texts().Find("menu_bgm"));
    }
    if (m_soundFX) {
        m_soundFX->SetText(GVar::Texts().Find("menu_soundfx"));
    }
    if (m_vibration) {
        m_vibration->SetText(GVar::Texts().Find("menu_vibration"));
    }
    if (m_tutorial) {
        m_tutorial->SetText(GVar::Texts().Find("menu_tutorial"));
    }
}

void ConfigScene::OnBGM() {
    PlayClick();
    GlobalConfig& config = GVar::Config();
    config.BGM = !config.BGM;
    if (config.BGM) {
        GVar::Sound().PlayBGM();
    } else {
        GVar::Sound().StopBGM();
    }
    RefreshChecks();
}

void ConfigScene::OnSoundFX() {
    GlobalConfig& config = GVar::Config();
    config.SoundFX = !config.SoundFX;
    if (config.SoundFX) {
        // Heard even though effects were off a moment ago: the switch confirms itself.
        GVar::Sound().PlayClick(true);
    }
    RefreshChecks();
}

void ConfigScene::OnVibration() {
    PlayClick();
    GlobalConfig& config = GVar::Config();
    config.Vibration = !config.Vibration;
    RefreshChecks();
}

void ConfigScene::OnTutorial() {
    PlayClick();
    GlobalConfig& config = GVar::Config();
    config.ShowTutorial = !config.ShowTutorial;
    RefreshChecks();
}

void ConfigScene::OnBack() {
    PlayClick();
    GVar::Config().Save();
    LoadScene(GameScenes::Menu);
}

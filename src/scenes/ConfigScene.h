#pragma once

#include "scenes/SceneController.h"

class CheckButton;
class LanguageSelect;

// The settings: music, sound effects and vibration switches, whether the
// next run opens with the tutorial (so a tutorial dismissed for good can be
// had again), and the language; leaving stores the settings.
class ConfigScene : public SceneController {
public:
    void OnBGM();
    void OnSoundFX();
    void OnVibration();
    void OnTutorial();
    void OnBack();
    void RefreshButtonTexts();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnKeyEsc() override { OnBack(); }

private:
    void RefreshChecks();

    CheckButton* m_bgm = nullptr;
    CheckButton* m_soundFX = nullptr;
    CheckButton* m_vibration = nullptr;
    CheckButton* m_tutorial = nullptr;
    LanguageSelect* m_language = nullptr;
};

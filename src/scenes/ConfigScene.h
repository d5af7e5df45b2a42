#pragma once

#include "scenes/SceneController.h"

class CheckButton;
class LanguageSelect;

// The settings: music and sound effects switches and the language; leaving
// stores the settings.
class ConfigScene : public SceneController {
public:
    void OnBGM();
    void OnSoundFX();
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
    LanguageSelect* m_language = nullptr;
};

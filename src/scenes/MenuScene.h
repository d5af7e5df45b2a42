#pragma once

#include "scenes/SceneController.h"

class Button;
class LanguageSelectDialog;
class MainDialog;
class Text;

// The menu: play, scores, the run history and settings; the language dialog on first launch;
// Escape asks whether to leave the app.
class MenuScene : public SceneController {
public:
    void OnLanguageChanged();
    void OnExit();
    void OnSingle4x4();
    void OnScore();
    void OnHistory();
    void OnConfig();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnKeyEsc() override { OnExit(); }

private:
    void SetButtonLabels();

    MainDialog* m_mainDialog = nullptr;
    LanguageSelectDialog* m_languageDialog = nullptr;
    Button* m_play = nullptr;
    Button* m_score = nullptr;
    Button* m_history = nullptr;
    Button* m_config = nullptr;
    Text* m_welcome = nullptr;
};

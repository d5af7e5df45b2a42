#pragma once

#include "engine/Component.h"
#include "panels/LanguageWatch.h"
#include "view/IScorePanel.h"

class Button;
class IResultDialog;
class Image;
class Scaler;
class Stage;
class Text;

// The top panel of the play screen: level, turn, score and gold of the run
// (each pulsing when it changes), the best online scores with the player's
// own line, refreshed every few seconds, and the exit button that opens the
// result dialog.
class ScorePanel : public Component, public IScorePanel {
public:
    static constexpr int ScoreDisplayCount = 3;
    static constexpr float ScoreUpdateInterval = 5.0f;

    void Init();
    void Initialize(StageProps& props) override;
    void ChangeBackground(const SpriteRef& sprite) override;

    void SetLevel(int level, bool pulse);
    void SetTurn(int turn, bool pulse);
    void SetScore(int score, bool pulse);
    void SetGold(int gold, bool pulse);
    void InitTopScores();
    void OnExitClick();

    Text* ValueText(const char* name) const;
    Text* TopScoresText() const { return m_topScore; }

protected:
    void OnCreate() override { Init(); }
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    struct Value {
        Text* text = nullptr;
        Scaler* scaler = nullptr;
    };

    static Value FindValue(SceneObject& panel, const char* name);
    static void Show(const Value& value, std::string text, bool pulse);
    void ShowAll(bool pulse);

    bool m_initialized = false;
    IResultDialog* m_resultDialog = nullptr;
    Stage* m_stage = nullptr;
    StageProps* m_props = nullptr;
    Value m_level, m_turn, m_score, m_gold;
    Text* m_topScore = nullptr;
    Image* m_background = nullptr;
    float m_remainScoreUpdate = 0.0f;
    LanguageWatch m_language;
};

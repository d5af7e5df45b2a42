/*
 * Draws the run's figures and the online ranking into text children looked up by name. Init does
 * the lookups once, whichever of OnCreate, Initialize or ChangeBackground reaches it first.
 * Initialize then stores the StageProps and subscribes to its change events, so from there on a
 * change flows through a setter into Show, with a pulse. The ranking is polled instead, by a
 * countdown in OnFixedUpdate. A change of language redraws both from the stored props and the
 * current ranking.
 */
#include "panels/ScorePanel.h"

#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataLoader.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "online/PlayGame.h"
#include "stage/Stage.h"
#include "stage/StageProps.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/IResultDialog.h"
#include "view/Scaler.h"

#include <algorithm>

void ScorePanel::Init() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    m_resultDialog = UIUtil::FindDialog<IResultDialog>(GetWorld());
    m_stage = GetWorld().Service<Stage>();
    SceneObject& self = Object();
    m_level = FindValue(self, "Level");
    m_turn = FindValue(self, "Turn");
    m_score = FindValue(self, "Score");
    m_gold = FindValue(self, "Gold");
    m_topScore = SceneObjectUtil::FindComponentInChildren<Text>(this, "TopScores");
    m_background = self.GetComponent<Image>();
    if (auto* exit = SceneObjectUtil::FindComponentInChildren<Button>(this, "Exit")) {
        exit->onClick.Add([this] { OnExitClick(); });
    }
    // Zero makes the first fixed update reload the ranking at once instead of waiting a full
    // interval.
    m_remainScoreUpdate = 0.0f;
}

// A missing child gives an empty Value, which Show skips, so a layout may leave a figure out.
ScorePanel::Value ScorePanel::FindValue(SceneObject& panel, const char* name) {
    SceneObject* object = SceneObjectUtil::FindObjectInChildren(&panel, name);
    if (!object) {
        return {};
    }
    return {object->GetComponent<Text>(), object->GetComponent<Scaler>()};
}

// The name must match exactly; an unknown name and a child without a Text both give null.
Text* ScorePanel::ValueText(const char* name) const {
    for (const auto& [key, value] : {std::pair{"Level", m_level}, {"Turn", m_turn}, {"Score", m_score}, {"Gold", m_gold}}) {
        if (std::string_view(key) == name) {
            return value.text;
        }
    }
    return nullptr;
}

// The panel keeps a pointer to the props, so they must outlive its use of them. The values are
// drawn once here without a pulse, because the listeners report only later changes.
void ScorePanel::Initialize(StageProps& props) {
    Init();
    m_props = &props;
    ShowAll(false);
    InitTopScores();
    props.OnLevelChanged.Add([this](int level) { SetLevel(level, true); });
    props.OnTurnChanged.Add([this](int turn) { SetTurn(turn, true); });
    props.OnScoreChanged.Add([this](int score) { SetScore(score, true); });
    props.OnGoldChanged.Add([this](int gold) { SetGold(gold, true); });
}

void ScorePanel::ShowAll(bool pulse) {
    if (!m_props) {
        return;
    }
    SetLevel(m_props->Level, pulse);
    SetTurn(m_props->Turn, pulse);
    SetScore(m_props->Score, pulse);
    SetGold(m_props->Gold, pulse);
}

// The text is required and the scaler optional: without a scaler the value still changes, but does
// not pulse.
void ScorePanel::Show(const Value& value, std::string text, bool pulse) {
    if (!value.text) {
        return;
    }
    value.text->text = std::move(text);
    if (pulse && value.scaler) {
        value.scaler->StartUpdate();
    }
}

// With a last level of 30, level 29 shows the stage format and level 30 the challenge text. While
// the stage table is absent or empty, the stage format is used for any level.
void ScorePanel::SetLevel(int level, bool pulse) {
    const DataTextGroup& texts = GVar::Texts();
    const auto& stages = GVar::Data().Stages;
    // The last record repeats for ever: from there on the run is in challenge mode.
    const bool challenge = stages && !stages->data.empty() && level >= stages->GetLastLevel();
    Show(m_level, challenge ? texts.Find("challenge_mode") : TextFormat::Format(texts.Find("stage_format"), level),
         pulse);
}

void ScorePanel::SetTurn(int turn, bool pulse) {
    Show(m_turn, TextFormat::Format(GVar::Texts().Find("turn_format"), turn), pulse);
}

void ScorePanel::SetScore(int score, bool pulse) {
    Show(m_score, TextFormat::Format(GVar::Texts().Find("score_format"), score), pulse);
}

void ScorePanel::SetGold(int gold, bool pulse) {
    Show(m_gold, TextFormat::Format(GVar::Texts().Find("gold_format"), gold), pulse);
}

void ScorePanel::InitTopScores() {
    if (!m_topScore) {
        return;
    }
    const PlayGame& games = GVar::GS();
    const std::vector<ScoreUnit>* list = games.GetSortedScores();
    // Cleared before the list is checked, so a ranking that is no longer available leaves an empty
    // text rather than old lines.
    m_topScore->text.clear();
    if (!list || list->empty()) {
        return;
    }
    const DataTextGroup& texts = GVar::Texts();
    // A list of 10 gives 3 lines, a list of 2 gives 2.
    const std::size_t count = std::min<std::size_t>(list->size(), ScoreDisplayCount);
    for (std::size_t i = 0; i < count; ++i) {
        const ScoreUnit& entry = (*list)[i];
        if (i > 0) {
            m_topScore->text += "\n";
        }
        m_topScore->text += TextFormat::Format(texts.Find("topscore_other_format"), entry.rank, entry.name,
                                               static_cast<long long>(entry.score));
    }
    const ScoreUnit* mine = games.GetMyScore();
    if (mine && mine->rank > 0) {
        // Only the first rank found is kept as the start rank; later refreshes see a positive
        // StartRank and leave it alone.
        if (m_props && m_props->StartRank <= 0) {
            m_props->SetStartRank(mine->rank);
        }
        m_topScore->text += "\n" + TextFormat::Format(texts.Find("topscore_my_format"), mine->rank,
                                                      static_cast<long long>(mine->score));
    }
}

void ScorePanel::OnUpdate() {
    // Another language: the same values in its words, without pulses.
    if (m_language.Changed()) {
        ShowAll(false);
        InitTopScores();
    }
}

void ScorePanel::OnFixedUpdate() {
    m_remainScoreUpdate -= GetTime().fixedDeltaTime;
    if (m_remainScoreUpdate <= 0.0f) {
        // The countdown restarts from the full interval, so any overshoot below zero is dropped
        // and not carried over.
        m_remainScoreUpdate = ScoreUpdateInterval;
        InitTopScores();
    }
}

void ScorePanel::OnExitClick() {
    GVar::Sound().PlayClick(false);
    if (m_resultDialog) {
        m_resultDialog->Show(true);
    }
}

void ScorePanel::ChangeBackground(const SpriteRef& sprite) {
    Init();
    if (m_background) {
        m_background->sprite = sprite;
    }
}

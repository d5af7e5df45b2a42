#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "panels/LanguageWatch.h"
#include "view/IResultDialog.h"

#include <cstdint>
#include <functional>
#include <string>

enum class eRunEnd;
class Image;
class ResultButton;
class Stage;
class StageProps;
class Text;

// The end of a run and the play screen's pause menu: the run's counters, the
// player's rank, and Revive (once per run, only while the hero is dead),
// Retry, Prepare (back to hero selection) and Share. Leaving through Retry or
// Prepare banks the gold the hero holds and ends the run's log.
class ResultDialog : public Component, public IResultDialog {
public:
    float ShareMessageSec = 2.0f;
    Color ShareMessageColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Init();
    void Show(bool on) override;
    bool IsVisible() const override;

    void SetButtons();
    void SetButton(ResultButton* button, const std::string& textFormat, const std::string& subjectFormat,
                   std::function<void()> callback);
    void SetStage(const StageProps& props);
    void SetText1(Text* text, const std::string& key, const std::string& value);
    void SetText1(Text* text, const std::string& key, int value);
    void SetText2(Text* text, const std::string& key, std::int64_t value1, std::int64_t value2);
    void SetPortrait();
    void RefreshRank();
    // A daily run's date and, once it was posted, its place in that day's ranking.
    void RefreshDailyRank();

    void OnRevive();
    // Retry and Prepare end a run the hero still lives in only after the player said yes.
    void OnRetry();
    void OnPrepare();
    // What they do once asked: bank the gold, post the score, then a new run or hero selection.
    void Retry();
    void Prepare();
    void OnShare();
    void OnClose();
    void Revive();
    void SavePlayerAsset();

    // The share text of the run as it stands; a run that ranked is shared by
    // the link that watches it, <ShareLink>/?watch=<run_id>.
    std::string ShareText() const;
    std::string ShareLink() const;

    ResultButton* ReviveButton() const { return m_revive; }
    ResultButton* RetryButton() const { return m_retry; }
    ResultButton* PrepareButton() const { return m_prepare; }
    ResultButton* ShareButton() const { return m_share; }
    Text* CounterText(const std::string& name) const;

protected:
    void OnCreate() override { Init(); }
    void OnUpdate() override;

private:
    // While the hero lives, asks the question under `questionKey` and runs
    // `action` on yes; false (nothing asked) when the run is over already.
    bool AskBeforeEndingRun(const char* questionKey, void (ResultDialog::*action)());
    Coroutine ShareSequence();
    // The run's log ends here, with its figures, and goes to the history,
    // noted as ended by the hero's death or else by `ending`.
    void FinishRunLog(eRunEnd ending);
    // The next run on this screen gets a seed and a log of its own.
    void BeginNextRunLog();
    // The ticket the run on screen was started on; "" for none.
    std::string StartTicket() const;

    bool m_initialized = false;
    Text* m_stageText = nullptr;
    Text* m_turn = nullptr;
    Text* m_score = nullptr;
    Text* m_move = nullptr;
    Text* m_gold = nullptr;
    Text* m_kill = nullptr;
    Text* m_playTime = nullptr;
    Text* m_touch = nullptr;
    Text* m_rank = nullptr;
    Text* m_dailyRank = nullptr;
    ResultButton* m_revive = nullptr;
    ResultButton* m_retry = nullptr;
    ResultButton* m_prepare = nullptr;
    ResultButton* m_share = nullptr;
    Image* m_portrait = nullptr;
    Stage* m_stage = nullptr;
    // Prepare was pressed: the screen is about to go, nothing more is banked.
    bool m_leaving = false;
    LanguageWatch m_language;
};

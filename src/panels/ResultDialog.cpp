/*
 * Shows a run's figures and rank and carries out revive, retry, prepare and share. Init finds the
 * child widgets once; Show and a language change refill them from the stage's StageProps, and
 * OnUpdate keeps the rank current. Ending a run has a fixed order: bank the gold, finish the log,
 * report the stage, and only then start the next log or leave the scene. The ticket in the run's
 * log is the key to what the service knows of the run: its daily date, daily rank and shareable
 * id.
 */
#include "panels/ResultDialog.h"

#include "cards/CardHero.h"
#include "command/Command.h"
#include "command/RunHistory.h"
#include "command/RunRecorder.h"
#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/PlayerAsset.h"
#include "online/CloudAPI.h"
#include "online/PlayGame.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataCard.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/IPlatform.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "panels/PlayActions.h"
#include "panels/ResultButton.h"
#include "stage/Stage.h"
#include "stage/StageProps.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/IConfirmDialog.h"
#include "view/SystemMessage.h"

#include <optional>

namespace {

// The mark beside the rank: how many places the rank number grew since the
// run started; a rank that got better shows none.
std::string RankMark(int rank, int startRank) {
    // A start rank of 0 or less means there was no rank to compare with.
    if (startRank <= 0) {
        return "(New)";
    }
    // From a start rank of 10, rank 13 is marked with 3, while rank 7 gives -3 and so an empty
    // mark.
    const int grown = rank - startRank;
    return grown <= 0 ? "" : TextFormat::Format("(\u25B2{0})", grown);
}

}  // namespace

void ResultDialog::Init() {
    // Show calls Init as well, and a second pass would add a second listener to the close button.
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    // A child that is not found leaves a null pointer, and the setters below skip null widgets.
    const auto text = [this](const char* name) { return SceneObjectUtil::FindComponentInChildren<Text>(this, name); };
    m_stageText = text("Stage");
    m_turn = text("Turn");
    m_score = text("Score");
    m_move = text("Move");
    m_gold = text("Gold");
    m_kill = text("Kill");
    m_playTime = text("PlayTime");
    m_touch = text("Touch");
    m_rank = text("Rank");
    m_dailyRank = text("DailyRank");
    const auto button = [this](const char* name) {
        return SceneObjectUtil::FindComponentInChildren<ResultButton>(this, name);
    };
    m_revive = button("Revive");
    m_retry = button("Retry");
    m_prepare = button("Prepare");
    m_share = button("Share");
    m_portrait = SceneObjectUtil::FindComponentInChildren<Image>(this, "Portrait");
    if (auto* close = SceneObjectUtil::FindComponentInChildren<Button>(this, "Close")) {
        close->onClick.Add([this] { OnClose(); });
    }
    // This may still be null if no stage is registered yet, so Show and Revive look again.
    m_stage = GetWorld().Service<Stage>();
}

Text* ResultDialog::CounterText(const std::string& name) const {
    return SceneObjectUtil::FindComponentInChildren<Text>(this, name);
}

void ResultDialog::Show(bool on) {
    Init();
    if (!m_stage) {
        m_stage = GetWorld().Service<Stage>();
    }
    // The stage lookup comes first because the revive button's state depends on it. The contents
    // are refilled when hiding too, not only when showing.
    SetButtons();
    if (m_stage) {
        SetStage(m_stage->Props());
    }
    UIUtil::SetVisible(*this, on);
    // Only a dead hero's dialog reloads the table. Opening it in the middle of a run shows the
    // rank already loaded, and OnUpdate picks up the new one when it arrives.
    const CardHero* hero = m_stage ? m_stage->Hero() : nullptr;
    if (on && hero && !hero->IsAlive() && GVar::Cloud().IsReady()) {
        // The run's score was just posted: the top table loads again after it,
        // so that a score that entered the table shows its place.
        GVar::GS().RefreshTotalScoreAsync(true);
    }
}

bool ResultDialog::IsVisible() const { return UIUtil::IsVisible(*this); }

void ResultDialog::SetButton(ResultButton* button, const std::string& textFormat, const std::string& subjectFormat,
                             std::function<void()> callback) {
    if (!button) {
        return;
    }
    // The two "format" arguments are keys into the text table. An empty key gives an empty line
    // without a lookup.
    const DataTextGroup& texts = GVar::Texts();
    const std::string caption = textFormat.empty() ? "" : texts.Find(textFormat);
    const std::string subject = subjectFormat.empty() ? "" : texts.Find(subjectFormat);
    // Init finds the button's texts in case its own OnCreate has not run yet. SetClickListener
    // replaces the earlier listener, so SetButtons can run on every Show and language change
    // without one press acting twice.
    button->Init();
    button->SetText(caption);
    button->SetSubject(subject);
    button->SetClickListener(std::move(callback));
}

void ResultDialog::SetButtons() {
    SetButton(m_revive, "result_revive", "", [this] { OnRevive(); });
    const CardHero* hero = m_stage ? m_stage->Hero() : nullptr;
    if (m_revive) {
        // Revive is offered once, to a dead hero. A non-null hero implies a non-null m_stage, so
        // the last test needs no check of its own.
        m_revive->SetEnable(hero && !hero->IsAlive() && !m_stage->IsRevived());
    }
    SetButton(m_retry, "result_retry", "", [this] { OnRetry(); });
    SetButton(m_prepare, "result_prepare", "", [this] { OnPrepare(); });
    SetButton(m_share, "result_share", "", [this] { OnShare(); });
}

void ResultDialog::SetText1(Text* text, const std::string& key, const std::string& value) {
    if (text) {
        text->text = TextFormat::Format(GVar::Texts().Find(key), value);
    }
}

void ResultDialog::SetText1(Text* text, const std::string& key, int value) {
    SetText1(text, key, std::to_string(value));
}

void ResultDialog::SetText2(Text* text, const std::string& key, std::int64_t value1, std::int64_t value2) {
    if (text) {
        text->text = TextFormat::Format(GVar::Texts().Find(key), static_cast<long long>(value1),
                                        static_cast<long long>(value2));
    }
}

void ResultDialog::SetStage(const StageProps& props) {
    SetText1(m_stageText, "result_stage_format", props.Level);
    SetText1(m_turn, "result_turn_format", props.Turn);
    SetText1(m_score, "result_score_format", props.Score);
    SetText1(m_move, "result_move_format", props.Move);
    // The first value is the banked gold plus the run's total, the second the run's total alone:
    // 500 in the bank and 40 earned show as 540 and 40.
    SetText2(m_gold, "result_gold_format", GVar::PlayerAsset().GetGold() + props.TotalGold, props.TotalGold);
    SetText1(m_kill, "result_kill_format", props.Kill);
    SetText1(m_playTime, "result_playtime_format", props.GetPlayMin());
    SetText1(m_touch, "result_touch_format", props.Touch);
    RefreshRank();
    SetPortrait();
}

// Empty when there is no recorder or the run began without a ticket. Once BeginNextRunLog has run,
// this is the next run's ticket.
std::string ResultDialog::StartTicket() const {
    const RunRecorder* recorder = GetWorld().Service<RunRecorder>();
    return recorder ? recorder->Log().ticket : std::string();
}

void ResultDialog::RefreshDailyRank() {
    if (!m_dailyRank) {
        return;
    }
    const std::string ticket = StartTicket();
    // An empty date means the ticket is not a daily run's, and the line is hidden.
    const std::string date = GVar::GS().Daily().DailyDateOf(ticket);
    UIUtil::SetVisible(*m_dailyRank, !date.empty());
    if (date.empty()) {
        return;
    }
    // Until the service has answered with a place above 0, the line shows the date alone.
    const RunPosted* posted = GVar::GS().PostedRun(ticket);
    const DataTextGroup& texts = GVar::Texts();
    m_dailyRank->text = posted && posted->dailyRank > 0
                            ? TextFormat::Format(texts.Find("result_daily_rank_format"), posted->dailyRank, date)
                            : TextFormat::Format(texts.Find("result_daily_format"), date);
}

void ResultDialog::RefreshRank() {
    RefreshDailyRank();
    if (!m_rank) {
        return;
    }
    // A run started without a run ticket (offline, or the service out of reach) has no place in the ranking.
    if (const RunRecorder* recorder = GetWorld().Service<RunRecorder>(); recorder && recorder->Log().ticket.empty()) {
        m_rank->text = GVar::Texts().Find("result_unranked");
        return;
    }
    const ScoreUnit* mine = GVar::GS().GetMyScore();
    // No record: "?". A record outside the top table has no place to show,
    // marked the way the ranking marks such a row.
    std::string rank = mine ? "???" : "?";
    std::string mark;
    if (mine && mine->rank > 0) {
        rank = std::to_string(mine->rank);
        // Without a stage the start rank is -1, so the mark is "(New)".
        mark = RankMark(mine->rank, m_stage ? m_stage->Props().StartRank : -1);
    }
    m_rank->text = TextFormat::Format(GVar::Texts().Find("result_rank_format"), rank, mark);
}

void ResultDialog::SetPortrait() {
    const CardHero* hero = m_stage ? m_stage->Hero() : nullptr;
    if (m_portrait && hero && hero->Data()) {
        m_portrait->sprite = hero->Data()->Sprite;
    }
}

void ResultDialog::OnUpdate() {
    // A rank loaded in the background, or another language, shows at once.
    if (m_language.Changed() && m_stage) {
        SetButtons();
        SetStage(m_stage->Props());
    }
    RefreshRank();
}

void ResultDialog::OnClose() {
    GVar::Sound().PlayClick(false);
    Show(false);
}

void ResultDialog::OnRevive() {
    // A press while the stage is moving only plays the miss sound and leaves the dialog open for
    // another try.
    if (!PlayActions::CanAct(GetWorld())) {
        GVar::Sound().PlayMiss();
        return;
    }
    GVar::Sound().PlayClick(false);
    Show(false);
    Revive();
}

void ResultDialog::Revive() {
    // A watched run revives without the dialog having been shown.
    if (!m_stage) {
        m_stage = GetWorld().Service<Stage>();
    }
    if (!m_stage) {
        return;
    }
    // Revive hands its command to Stage::Give, whereas Retry records its command and applies it in
    // separate steps.
    m_stage->Give(Command::Revive());
}

bool ResultDialog::AskBeforeEndingRun(const char* questionKey, void (ResultDialog::*action)()) {
    // Returns true only when the question was opened; the caller then does nothing more and
    // `action` runs from the confirm callback. With a dead hero, no hero or no confirm dialog it
    // returns false, and the caller acts at once.
    const CardHero* hero = m_stage ? m_stage->Hero() : nullptr;
    IConfirmDialog* confirm = UIUtil::FindDialog<IConfirmDialog>(GetWorld());
    if (!hero || !hero->IsAlive() || !confirm) {
        return false;
    }
    GVar::Sound().PlayClick(false);
    confirm->Confirm(GVar::Texts().Find(questionKey), [this, action] { (this->*action)(); });
    return true;
}

void ResultDialog::OnRetry() {
    if (m_leaving || !PlayActions::CanAct(GetWorld())) {
        GVar::Sound().PlayMiss();
        return;
    }
    if (!AskBeforeEndingRun("result_retry_question", &ResultDialog::Retry)) {
        Retry();
    }
}

void ResultDialog::Retry() {
    // OnRetry made this same check, but the confirm callback can come much later, when the stage
    // is moving again or the scene is being left.
    if (m_leaving || !PlayActions::CanAct(GetWorld())) {
        GVar::Sound().PlayMiss();
        return;
    }
    GVar::Sound().PlayClick(false);
    // Show refills the gold line with the bank plus the run's total, so it runs before the
    // banking; afterwards the run's gold would be counted twice.
    Show(false);
    // The gold and the figures are taken before the restart resets the counters.
    SavePlayerAsset();
    // Recorded before the log is finished, so that the retry is the last command of the old run
    // and not the first of the new one.
    PlayActions::Record(GetWorld(), Command::Retry());
    // The finished log is what the score report hands to the server.
    FinishRunLog(eRunEnd::Retry);
    PlayGame& games = GVar::GS();
    games.ReportAchievement(eAchievementType::FirstRetry, 100.0);
    if (m_stage) {
        games.ReportStage(m_stage->Props());
    }
    // The next log starts after the report, which needs the finished one, and before the restart,
    // so that the restarted stage runs on the new seed.
    BeginNextRunLog();
    if (m_stage) {
        m_stage->ApplyCommand(Command::Retry());
    }
}

void ResultDialog::OnPrepare() {
    if (m_leaving || !PlayActions::CanAct(GetWorld())) {
        GVar::Sound().PlayMiss();
        return;
    }
    if (!AskBeforeEndingRun("result_prepare_question", &ResultDialog::Prepare)) {
        Prepare();
    }
}

void ResultDialog::Prepare() {
    if (m_leaving || !PlayActions::CanAct(GetWorld())) {
        GVar::Sound().PlayMiss();
        return;
    }
    GVar::Sound().PlayClick(false);
    // Same order as in Retry, but no command is recorded and no new log is started.
    Show(false);
    SavePlayerAsset();
    FinishRunLog(eRunEnd::Prepare);
    if (m_stage) {
        GVar::GS().ReportStage(m_stage->Props());
    }
    // The scene changes at the end of the frame; a second press must not bank again.
    m_leaving = true;
    GetWorld().LoadScene("PrepareScene");
}

void ResultDialog::FinishRunLog(eRunEnd ending) {
    RunRecorder* recorder = GetWorld().Service<RunRecorder>();
    if (!recorder || !recorder->IsRecording()) {
        return;
    }
    const StageProps* props = m_stage ? &m_stage->Props() : nullptr;
    // Without a stage the log is closed with score 0 and turn 0.
    recorder->Finish(props ? props->Score : 0, props ? props->Turn : 0);
    if (!recorder->LastFiled().empty()) {
        const CardHero* hero = m_stage ? m_stage->Hero() : nullptr;
        // Death outranks the button pressed: a retry after the hero died is filed as Died, a retry
        // with a living hero as Retry.
        const eRunEnd end = hero && !hero->IsAlive() ? eRunEnd::Died : ending;
        RunHistory(recorder->HistoryDir()).File(recorder->LastFiled(), end);
    }
}

void ResultDialog::BeginNextRunLog() {
    RunRecorder* recorder = GetWorld().Service<RunRecorder>();
    if (!recorder) {
        return;
    }
    // A copy, because BeginRun starts the recorder's log afresh. The hero, content and program
    // carry over; the seed and ticket are new.
    const CommandLog finished = recorder->Log();
    PlayActions::BeginRun(*recorder, finished.hero, finished.content, finished.program);
}

void ResultDialog::SavePlayerAsset() {
    // Each call adds the hero's gold again, so it must run once per run. In Retry the restart then
    // resets the counters; in Prepare m_leaving blocks a second pass.
    PlayerAsset& asset = GVar::PlayerAsset();
    if (m_stage) {
        // The gold the hero holds now, after any spending.
        asset.AddGold(m_stage->Props().Gold);
    }
    // The cloud record when there is a database, else the device; never both.
    if (GVar::Cloud().DB) {
        asset.SaveDB();
    } else {
        asset.SaveLocal();
    }
}

std::string ResultDialog::ShareLink() const {
    std::string link = GVar::Config().ShareLink;
    const RunPosted* posted = GVar::GS().PostedRun(StartTicket());
    // Only a ranked run with an id gets a link of its own; otherwise the configured link is
    // returned unchanged.
    if (!posted || !posted->ranked || posted->runId.empty()) {
        return link;
    }
    // Trailing slashes go first, so that "base//" and "base" both give "base/?watch=" and the id.
    while (!link.empty() && link.back() == '/') {
        link.pop_back();
    }
    return link + "/?watch=" + posted->runId;
}

std::string ResultDialog::ShareText() const {
    const ScoreUnit* mine = GVar::GS().GetMyScore();
    const int score = m_stage ? m_stage->Props().Score : 0;
    const int minutes = m_stage ? m_stage->Props().GetPlayMin() : 0;
    // Without a place in the ranking the text says nothing about one.
    if (!mine || mine->rank <= 0) {
        // The empty third value stands where the rank would be, so the link is the fourth argument
        // in both formats.
        return TextFormat::Format(GVar::Texts().Find("result_share_unranked_format"), score, minutes, "", ShareLink());
    }
    return TextFormat::Format(GVar::Texts().Find("result_share_format"), score, minutes, mine->rank, ShareLink());
}

void ResultDialog::OnShare() {
    // There is no check for a resting stage here, since sharing does not act on the run.
    GVar::Sound().PlayClick(false);
    StartCoroutine(ShareSequence());
}

Coroutine ResultDialog::ShareSequence() {
    // The text is put together after the wait, so it carries the score and rank of that later
    // frame.
    co_await NextFrame{};
    // The desktop's share sheet: the text goes to the clipboard and a message says so.
    GetWorld().Platform().SetClipboardText(ShareText());
    // Without a stage there is no message, but the text is on the clipboard all the same.
    if (SystemMessage* message = m_stage ? m_stage->GetSystemMessage() : nullptr) {
        // Over the screen above the dialog's box, so that it hides none of the dialog.
        const std::string copied = GVar::Texts().Find("result_share_copied");
        if (const SceneObject* box = SceneObjectUtil::FindObjectInChildren(&Object(), "Box")) {
            message->ShowAbove(*box, copied, ShareMessageColor, ShareMessageSec);
        } else {
            message->Show(copied, ShareMessageColor, ShareMessageSec);
        }
    }
}

/*
 * Loads the kept runs when the screen is created and fills the totals and the list from them at
 * the start. The rows and the entries share one order: a row's tap carries its index to Watch,
 * which looks the entry up in m_entries and hands its log to RunWatch. Nothing changes m_entries
 * after OnCreate, so the indexes stay valid while the screen lives.
 */
#include "scenes/HistoryScene.h"

#include "cards/HeroUtil.h"
#include "command/RunRecorder.h"
#include "core/GVar.h"
#include "core/Singleton.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/GameScenes.h"
#include "scenes/HistorySceneLayout.h"
#include "scenes/RunWatch.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

namespace {

std::string HeroName(int hero) { return HeroUtil::GetCharacterName(hero, std::to_string(hero)); }

void SetLabel(SceneObject& parent, const char* name, const std::string& text) {
    if (Text* label = SceneObjectUtil::FindComponentInChildren<Text>(&parent, name)) {
        label->text = text;
    }
}

}  // namespace

void HistoryScene::OnCreate() {
    SceneController::OnCreate();
    if (auto* back = SceneObjectUtil::FindComponentInChildren<Button>(this, "Back")) {
        back->onClick.Add([this] { OnBack(); });
    }
    // Without a recorder service there is no directory to read; the entries stay empty and Fill
    // shows the "Empty" text.
    if (const RunRecorder* recorder = GetWorld().Service<RunRecorder>()) {
        m_entries = RunHistory(recorder->HistoryDir()).Load();
    }
}

void HistoryScene::OnStart() {
    // The labels come from GVar's texts, so nothing is filled before the singleton is initialized.
    if (Singleton::IsInitialized()) {
        Fill();
    }
}

void HistoryScene::Fill() {
    const DataTextGroup& texts = GVar::Texts();
    SetLabel(Object(), "Title", texts.Find("history_title"));
    SetLabel(Object(), "Totals", TotalsText(RunHistory::Totals(m_entries)));
    if (SceneObject* empty = SceneObjectUtil::FindObjectInChildren(&Object(), "Empty")) {
        UIUtil::SetText(*empty, texts.Find("history_empty"));
        empty->SetActive(m_entries.empty());
    }
    SceneObject* content = SceneObjectUtil::FindObjectInChildren(&Object(), "Content");
    if (!content) {
        return;
    }
    // Clears the list first, so that filling it again does not double the rows.
    SceneObjectUtil::RemoveChildren(content);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        SceneObject* row = GetWorld().Instantiate(HistorySceneLayout::kRowTemplate, content);
        if (!row) {
            // Gives up on the remaining rows too, as they would use the same template.
            return;
        }
        SetLabel(*row, "Line", RowLine(m_entries[i]));
        SetLabel(*row, "End", EndText(m_entries[i].end));
        if (auto* button = SceneObjectUtil::FindComponentInChildren<Button>(row, "Button")) {
            // The index is captured by value, since the loop variable is gone by the time of the
            // tap.
            button->onClick.Add([this, i] {
                PlayClick();
                Watch(i);
            });
        }
    }
}

bool HistoryScene::Watch(std::size_t index) {
    // Watch is public, so the index may come from elsewhere than a row.
    if (index >= m_entries.size()) {
        return false;
    }
    const RunHistory::Entry& entry = m_entries[index];
    WatchTitle title = RunWatch::TitleOf(entry.log);
    // The date is kept in the history entry, so it is added to the title made from the log.
    title.date = entry.date;
    std::string error;
    // Passing the History scene is what brings the player back to this screen after watching.
    if (!RunWatch::Open(GetWorld(), entry.log, title, GameScenes::History, error)) {
        Log::Write("Cannot watch " + entry.file.filename().string() + ": " + error);
        return false;
    }
    return true;
}

void HistoryScene::OnBack() {
    PlayClick();
    LoadScene(GameScenes::Menu);
}

std::string HistoryScene::RowLine(const RunHistory::Entry& entry) {
    return TextFormat::Format(GVar::Texts().Find("history_row_format"), entry.date, HeroName(entry.log.hero),
                              entry.level, entry.log.finalScore, entry.log.finalTurn);
}

std::string HistoryScene::EndText(eRunEnd end) {
    // The text key is built from the end's name, so each value of eRunEnd needs a text under
    // "history_end_" plus that name.
    return GVar::Texts().Find(std::string("history_end_") + RunHistory::ToString(end));
}

std::string HistoryScene::TotalsText(const std::vector<RunHistory::HeroTotals>& totals) {
    std::string text;
    for (const RunHistory::HeroTotals& hero : totals) {
        // The line break goes before each hero but the first, so the text has no trailing empty
        // line; no totals give an empty text.
        text += (text.empty() ? "" : "\n") +
                TextFormat::Format(GVar::Texts().Find("history_hero_format"), HeroName(hero.hero), hero.bestScore,
                                   hero.bestLevel, hero.runs, static_cast<int>(hero.turns));
    }
    return text;
}

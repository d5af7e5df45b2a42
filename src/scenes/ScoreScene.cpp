/*
 * Runs the ranking screen: it switches the list between its two sources, starts the cloud reads
 * and keeps title, notice and guest line current. ShowDaily is the one way to change tabs; it sets
 * the flag, asks for data, rebuilds the list and then refreshes the texts. OnUpdate derives those
 * texts anew from the cloud and PlayGame state, so a finished load needs no callback. Before
 * Singleton is initialized the text methods return "" and nothing is requested.
 */
#include "scenes/ScoreScene.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Singleton.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "online/CloudAPI.h"
#include "online/CloudJobLoadTotalScore.h"
#include "online/CloudQueue.h"
#include "online/PlayGame.h"
#include "scenes/GameScenes.h"
#include "scenes/ScoreList.h"
#include "scenes/UiKit.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

#include <tuple>
#include <utility>

void ScoreScene::OnCreate() {
    // The base hook comes first: it makes sure the global services exist and sets up the key
    // handlers.
    SceneController::OnCreate();
    m_topRank = SceneObjectUtil::FindComponentInChildren<Text>(this, "TopRank");
    m_loading = SceneObjectUtil::FindComponentInChildren<Text>(this, "Loading");
    m_guest = SceneObjectUtil::FindComponentInChildren<Text>(this, "Guest");
    m_list = SceneObjectUtil::FindComponentInChildren<ScoreList>(this, "List");
    if (auto* back = SceneObjectUtil::FindComponentInChildren<Button>(this, "Back")) {
        back->onClick.Add([this] { OnBack(); });
    }
    m_tabAll = SceneObjectUtil::FindComponentInChildren<Button>(this, "TabAll");
    m_tabDaily = SceneObjectUtil::FindComponentInChildren<Button>(this, "TabDaily");
    if (m_tabAll) {
        m_tabAll->onClick.Add([this] {
            PlayClick();
            ShowDaily(false);
        });
    }
    if (m_tabDaily) {
        m_tabDaily->onClick.Add([this] {
            PlayClick();
            ShowDaily(true);
        });
    }
}

void ScoreScene::OnStart() {
    if (!Singleton::IsInitialized()) {
        return;
    }
    // The screen shows the ranking as it is now, not as it was at start-up.
    if (GVar::Cloud().IsReady()) {
        GVar::GS().RefreshTotalScoreAsync(true);
    }
    // Reads the request for the daily tab and clears it in one go, so the next visit opens on the
    // all-time tab unless asked again.
    ShowDaily(std::exchange(GVar::Game().ShowDailyRanking, false));
}

void ScoreScene::ShowDaily(bool daily) {
    m_daily = daily;
    if (m_daily && Singleton::IsInitialized() && GVar::Cloud().IsReady()) {
        // Read afresh each time the tab opens; the challenge itself comes first when it is not known yet.
        GVar::GS().Daily().RefreshRanking();
        // Stays false while the challenge is unknown, which tells OnUpdate to ask for the ranking
        // once the challenge has arrived.
        m_dailyAsked = GVar::GS().Daily().Challenge() != nullptr;
    }
    if (m_list) {
        m_list->Daily = m_daily;
        // Rebuilds at once; otherwise the other tab's rows would stay until the list's own timer
        // runs out, up to 5 seconds.
        m_list->RefreshList();
    }
    RefreshTabs();
    // Brings title and notices in line with the new tab now instead of at the next frame.
    OnUpdate();
}

void ScoreScene::RefreshTabs() {
    if (!Singleton::IsInitialized()) {
        return;
    }
    const DataTextGroup& texts = GVar::Texts();
    // The selected tab gets the primary fill, the other the raised surface; the label colour is
    // then chosen to suit that fill.
    for (auto [tab, key, selected] : {std::tuple{m_tabAll, "ranking_tab_all", !m_daily},
                                      std::tuple{m_tabDaily, "ranking_tab_daily", m_daily}}) {
        if (!tab) {
            continue;
        }
        UIUtil::SetText(*tab, texts.Find(key));
        const Color fill = selected ? UiStyle::Primary : UiStyle::SurfaceRaised;
        if (auto* face = tab->Object().GetComponent<Image>()) {
            face->color = fill;
        }
        if (auto* label = tab->Object().GetComponentInChildren<Text>()) {
            label->color = UiKit::TextColorOn(fill);
        }
    }
}

std::string ScoreScene::Title() const {
    if (!Singleton::IsInitialized()) {
        return "";
    }
    const DataTextGroup& texts = GVar::Texts();
    if (m_daily) {
        const DailyInfo* challenge = GVar::GS().Daily().Challenge();
        // The date is left blank while the challenge is still unknown.
        return TextFormat::Format(texts.Find("ranking_daily_title_format"), challenge ? challenge->date : "");
    }
    return TextFormat::Format(texts.Find("menu_rank_top"), PlayGame::ScoreCount);
}

std::string ScoreScene::Notice() const {
    if (!Singleton::IsInitialized()) {
        return "";
    }
    if (m_daily) {
        return DailyNotice();
    }
    // Any table, once there is one, silences the notice; the checks below apply to a missing
    // table.
    if (GVar::GS().GetSortedScores()) {
        return "";
    }
    CloudAPI& cloud = GVar::Cloud();
    const DataTextGroup& texts = GVar::Texts();
    // A queued load job means the answer is still to come, so this is tested before "empty" or
    // "unavailable" is chosen.
    if (cloud.Queue().HasType<CloudJobLoadTotalScore>()) {
        return texts.Find("loading_now");
    }
    // No load on its way and still no table: the service answered with none, or there is no service.
    return texts.Find(cloud.IsReady() ? "ranking_empty" : "ranking_unavailable");
}

std::string ScoreScene::DailyNotice() const {
    const DailyPlay& daily = GVar::GS().Daily();
    const DataTextGroup& texts = GVar::Texts();
    if (!GVar::Cloud().IsReady()) {
        return texts.Find("ranking_unavailable");
    }
    // Either step counts as loading: the challenge, or the ranking that depends on it.
    const bool loading = daily.IsLoading() || daily.IsRankingLoading();
    const DailyRanking* ranking = daily.Ranking();
    // The same date test as in ScoreList::AddDailyRows, so the notice is silent just when that
    // list has daily rows to show.
    if (ranking && daily.Challenge() && ranking->date == daily.Challenge()->date) {
        // The player's own entry alone is enough for a row, so the ranking is empty only without
        // it and without top rows.
        const bool empty = ranking->top.empty() && !ranking->me;
        return !empty ? "" : texts.Find(loading ? "loading_now" : "ranking_daily_empty");
    }
    // With no matching ranking and no failure reported, the screen says loading even if no request
    // is running yet; "unavailable" needs a failed load with nothing on its way.
    return texts.Find(loading || !daily.LoadFailed() ? "loading_now" : "ranking_unavailable");
}

std::string ScoreScene::GuestNote() const {
    if (!Singleton::IsInitialized()) {
        return "";
    }
    const CloudAPI& cloud = GVar::Cloud();
    // A guest is recognised by an empty user id while the service is ready. When it is not ready
    // the note stays away, since the id would prove nothing.
    return cloud.IsReady() && cloud.UserID().empty() ? GVar::Texts().Find("ranking_guest") : "";
}

void ScoreScene::OnUpdate() {
    if (!Singleton::IsInitialized()) {
        return;
    }
    // The daily's date came after the tab opened: its ranking is read now.
    if (m_daily && !m_dailyAsked && GVar::GS().Daily().Challenge() && GVar::Cloud().IsReady()) {
        // Set before the request so that it goes out once and not again in each following frame.
        m_dailyAsked = true;
        GVar::GS().Daily().RefreshRanking();
    }
    if (m_topRank) {
        m_topRank->text = Title();
    }
    // The tab captions are written on demand and need this push after a language change; title and
    // notices are looked up afresh on each update anyway.
    if (m_language.Changed()) {
        RefreshTabs();
    }
    // An empty line hides its text object, so one pass handles both showing and clearing.
    for (auto [text, line] : {std::pair{m_loading, Notice()}, {m_guest, GuestNote()}}) {
        if (text) {
            text->text = line;
            UIUtil::SetVisible(*text, !line.empty());
        }
    }
}

void ScoreScene::OnBack() {
    PlayClick();
    LoadScene(GameScenes::Menu);
}

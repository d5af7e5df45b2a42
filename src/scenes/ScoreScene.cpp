#include "scenes/ScoreScene.h"

#include "core/GVar.h"
#include "core/Singleton.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "online/CloudAPI.h"
#include "online/CloudJobLoadTotalScore.h"
#include "online/CloudQueue.h"
#include "online/PlayGame.h"
#include "scenes/GameScenes.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void ScoreScene::OnCreate() {
    SceneController::OnCreate();
    m_topRank = SceneObjectUtil::FindComponentInChildren<Text>(this, "TopRank");
    m_loading = SceneObjectUtil::FindComponentInChildren<Text>(this, "Loading");
    m_guest = SceneObjectUtil::FindComponentInChildren<Text>(this, "Guest");
    if (auto* back = SceneObjectUtil::FindComponentInChildren<Button>(this, "Back")) {
        back->onClick.Add([this] { OnBack(); });
    }
}

void ScoreScene::OnStart() {
    if (!Singleton::IsInitialized()) {
        return;
    }
    if (m_topRank) {
        m_topRank->text = TextFormat::Format(GVar::Texts().Find("menu_rank_top"), PlayGame::ScoreCount);
    }
    // The screen shows the ranking as it is now, not as it was at start-up.
    if (GVar::Cloud().IsReady()) {
        GVar::GS().RefreshTotalScoreAsync(true);
    }
    OnUpdate();
}

std::string ScoreScene::Notice() const {
    if (!Singleton::IsInitialized() || GVar::GS().GetSortedScores()) {
        return "";
    }
    CloudAPI& cloud = GVar::Cloud();
    const DataTextGroup& texts = GVar::Texts();
    if (cloud.Queue().HasType<CloudJobLoadTotalScore>()) {
        return texts.Find("loading_now");
    }
    // No load on its way and still no table: the service answered with none, or there is no service.
    return texts.Find(cloud.IsReady() ? "ranking_empty" : "ranking_unavailable");
}

std::string ScoreScene::GuestNote() const {
    if (!Singleton::IsInitialized()) {
        return "";
    }
    const CloudAPI& cloud = GVar::Cloud();
    return cloud.IsReady() && cloud.UserID().empty() ? GVar::Texts().Find("ranking_guest") : "";
}

void ScoreScene::OnUpdate() {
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

/*
 * Fills the ranking screen's title and loading notice once the shared game data is ready, then
 * hides the notice when the sorted scores arrive. Children are found by the names the layout gives
 * them, and the steps for a child that is not found are skipped.
 */
#include "scenes/ScoreScene.h"

#include "core/GVar.h"
#include "core/Singleton.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "online/PlayGame.h"
#include "scenes/GameScenes.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void ScoreScene::OnCreate() {
    SceneController::OnCreate();
    m_topRank = SceneObjectUtil::FindComponentInChildren<Text>(this, "TopRank");
    m_loading = SceneObjectUtil::FindComponentInChildren<Text>(this, "Loading");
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
    if (m_loading) {
        m_loading->text = GVar::Texts().Find("loading_now");
    }
}

void ScoreScene::OnUpdate() {
    if (m_loading && Singleton::IsInitialized()) {
        // A null table means it has not come yet; an empty one that is not null already hides the
        // notice.
        UIUtil::SetVisible(*m_loading, GVar::GS().GetSortedScores() == nullptr);
    }
}

void ScoreScene::OnBack() {
    PlayClick();
    LoadScene(GameScenes::Menu);
}

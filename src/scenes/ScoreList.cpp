/*
 * Rebuilds the ranking rows from scratch: the old children of the content object go, and new ones
 * are made from the row template. A rebuild comes from the fixed-step countdown, from the start
 * hook or from a direct RefreshList call, and the Daily flag picks its source. Nothing is fetched
 * here; both paths read what PlayGame already holds, so a score that arrives later appears at the
 * next rebuild.
 */
#include "scenes/ScoreList.h"

#include "core/GVar.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "online/DBUser.h"
#include "online/PlayGame.h"
#include "scenes/ScoreListItem.h"
#include "ui/SceneObjectUtil.h"

#include <algorithm>

void ScoreList::OnCreate() {
    m_content = SceneObjectUtil::FindObjectInChildren(&Object(), "Content");
    if (m_content) {
        SceneObjectUtil::RemoveChildren(m_content);
    }
    m_lastRefresh = 0.0f;
}

void ScoreList::OnFixedUpdate() {
    // Holds the seconds left until the next rebuild, counting down from RefreshInterval; starting
    // at 0, the first step already triggers one.
    m_lastRefresh -= GetTime().fixedDeltaTime;
    if (m_lastRefresh <= 0.0f) {
        m_lastRefresh = RefreshInterval;
        RefreshList();
    }
}

void ScoreList::RefreshList() {
    if (!m_content) {
        return;
    }
    SceneObjectUtil::RemoveChildren(m_content);
    if (Daily) {
        AddDailyRows();
    } else {
        AddAllTimeRows();
    }
}

void ScoreList::AddAllTimeRows() {
    const PlayGame& gs = GVar::GS();
    const ScoreUnit* mine = gs.GetMyScore();
    const std::vector<ScoreUnit>* table = gs.GetSortedScores();
    if (!table) {
        return;
    }
    bool mineShown = false;
    const std::size_t rows = std::min<std::size_t>(PlayGame::ScoreCount, table->size());
    for (std::size_t i = 0; i < rows; ++i) {
        const ScoreUnit& row = (*table)[i];
        const bool isMe = mine && mine->id == row.id;
        mineShown = mineShown || isMe;
        CreateItem(row, isMe);
    }
    // A player ranked below the shown rows gets one extra row, so the list may hold ScoreCount +
    // 1.
    if (mine && !mineShown) {
        CreateItem(*mine, true);
    }
}

void ScoreList::AddDailyRows() {
    const DailyPlay& daily = GVar::GS().Daily();
    const DailyRanking* ranking = daily.Ranking();
    // A ranking of another day than the current challenge is not shown; the list stays empty until
    // the dates agree.
    if (!ranking || !daily.Challenge() || ranking->date != daily.Challenge()->date) {
        return;
    }
    const std::optional<ScoreUnit>& mine = ranking->me;
    bool mineShown = false;
    for (const ScoreUnit& row : ranking->top) {
        // Rows are matched by run here, not by player id. The check for an empty run id keeps the
        // player from matching a row that has none.
        const bool isMe = mine && !mine->runId.empty() && mine->runId == row.runId;
        mineShown = mineShown || isMe;
        CreateItem(row, isMe);
    }
    if (mine && !mineShown) {
        // The service names the player's rank and run; the name and hero are the player's own.
        ScoreUnit own = *mine;
        own.name = DBUser::GetDisplayName();
        own.character = daily.Challenge()->hero;
        CreateItem(own, true);
    }
}

void ScoreList::CreateItem(const ScoreUnit& score, bool isMe) {
    SceneObject* row = GetWorld().Instantiate(RowTemplate, m_content);
    if (!row) {
        return;
    }
    row->Rect().localScale = {1.0f, 1.0f};
    if (auto* item = row->GetComponent<ScoreListItem>()) {
        item->SetScore(score, isMe);
    }
}

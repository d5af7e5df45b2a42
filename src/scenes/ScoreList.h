#pragma once

#include "engine/Component.h"

#include <string>

class SceneObject;
struct ScoreUnit;

// The ranking: the top table's rows, and the player's own row after them
// when the player is not among them; the all-time ranking, or today's daily
// ranking when `Daily` is set. Rebuilt at the first fixed step and then every
// RefreshInterval seconds.
class ScoreList : public Component {
public:
    static constexpr float RefreshInterval = 5.0f;

    // Template path of one row.
    std::string RowTemplate;
    bool Daily = false;

    void RefreshList();
    SceneObject* Content() const { return m_content; }

protected:
    void OnCreate() override;
    void OnStart() override { RefreshList(); }
    void OnFixedUpdate() override;

private:
    void AddAllTimeRows();
    void AddDailyRows();
    void CreateItem(const ScoreUnit& score, bool isMe);

    SceneObject* m_content = nullptr;
    float m_lastRefresh = 0.0f;
};

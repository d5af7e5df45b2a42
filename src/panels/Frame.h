#pragma once

#include "engine/Component.h"

class SceneObject;

// The play screen's frame: its rectangle and its three panels, the children
// "ScorePanel", "PlayPanel" and "SkillPanel".
class Frame : public Component {
public:
    void Init();

    SceneObject* Transform() const { return m_transform; }
    SceneObject* ScorePanel() const { return m_scorePanel; }
    SceneObject* PlayPanel() const { return m_playPanel; }
    SceneObject* SkillPanel() const { return m_skillPanel; }

protected:
    void OnCreate() override { Init(); }

private:
    SceneObject* m_transform = nullptr;
    SceneObject* m_scorePanel = nullptr;
    SceneObject* m_playPanel = nullptr;
    SceneObject* m_skillPanel = nullptr;
};

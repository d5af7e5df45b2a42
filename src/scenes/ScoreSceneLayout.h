#pragma once

class SceneObject;

// The score screen's layout and its row template.
class ScoreSceneLayout {
public:
    ScoreSceneLayout() = delete;
    static void Build(SceneObject& root);
    static void BuildRow(SceneObject& row);
};

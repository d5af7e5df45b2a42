#pragma once

class SceneObject;

// The menu screen: the welcome line, three big buttons stacked in the
// thumb's reach, the status line, the exit question and the language dialog.
class MenuSceneLayout {
public:
    MenuSceneLayout() = delete;
    static void Build(SceneObject& root);
};

#pragma once

class SceneObject;

// The play screen: the frame with the score panel, the board and the skill
// panel, the inventory, the effects, the item offer, the dialogs (card
// information, skill tooltip, result, main dialog, tutorial), the banners on
// top, the shade shown while an interrupted run is rebuilt, and the controller.
class MainSceneLayout {
public:
    MainSceneLayout() = delete;

    static void Build(SceneObject& root);
};

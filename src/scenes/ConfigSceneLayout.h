#pragma once

class SceneObject;

// The settings screen: a back control, the music, sound-effect and vibration
// switches as full-width rows, the language drop-down and the status line.
class ConfigSceneLayout {
public:
    ConfigSceneLayout() = delete;
    static void Build(SceneObject& root);
};

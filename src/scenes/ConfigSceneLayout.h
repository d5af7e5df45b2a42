#pragma once

class SceneObject;

// The settings screen: a back control, the music and sound-effect switches
// as full-width rows, the language drop-down and the status line.
class ConfigSceneLayout {
public:
    ConfigSceneLayout() = delete;
    static void Build(SceneObject& root);
};

#pragma once

class SceneObject;

// The settings screen: a back control; full-width rows for the music and the
// sound effects (a switch with a volume stepper each), the animation speed,
// reduced motion, vibration and the tutorial; the language drop-down and the
// status line.
class ConfigSceneLayout {
public:
    ConfigSceneLayout() = delete;
    static void Build(SceneObject& root);
};

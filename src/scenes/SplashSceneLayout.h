#pragma once

class SceneObject;

// The splash screen's layout: title, update notice, the two sign-in choices and the account dialog.
class SplashSceneLayout {
public:
    SplashSceneLayout() = delete;
    static void Build(SceneObject& root);
};

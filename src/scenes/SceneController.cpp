#include "scenes/SceneController.h"

#include "core/GVar.h"
#include "core/Singleton.h"
#include "core/Sound.h"
#include "engine/World.h"
#include "ui/KeyEventDispatcher.h"

void SceneController::OnCreate() {
    Singleton::Init();
    if (!Singleton::IsInitialized()) {
        return;
    }
    KeyEventDispatcher& keys = GVar::KeyEvent();
    keys.Clear();
    keys.Register(KeyCode::Escape, KeyEvent::eTypes::KeyUp, [this](const KeyEvent&) { OnKeyEsc(); });
}

void SceneController::PlayClick() { GVar::Sound().PlayClick(false); }

void SceneController::LoadScene(const char* scene) { GetWorld().LoadScene(scene); }

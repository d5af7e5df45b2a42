/*
 * Ties a screen's lifetime to its Escape handler: creation registers it with the shared dispatcher
 * and destruction removes it by the stored handle.
 */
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
    m_escapeHandle = keys.Register(KeyCode::Escape, KeyEvent::eTypes::KeyUp, [this](const KeyEvent&) { OnKeyEsc(); });
    m_escapeRegistered = true;
}

void SceneController::OnDestroy() {
    // Skipped when creation stopped before registering, or when the global services are already
    // gone.
    if (m_escapeRegistered && Singleton::IsInitialized()) {
        GVar::KeyEvent().Unregister(m_escapeHandle);
    }
}

void SceneController::PlayClick() { GVar::Sound().PlayClick(false); }

void SceneController::LoadScene(const char* scene) { GetWorld().LoadScene(scene); }

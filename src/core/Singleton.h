#pragma once

#include "engine/Component.h"

#include <string>

class CloudAPI;
class DataLoader;
class GameInstance;
class GlobalConfig;
class ICloudJob;
class KeyEventDispatcher;
class PlayerAsset;
class PlayGame;
class Sound;

// The persistent root: one object, built from "Prefabs/Common/_Singleton" the
// first time any screen starts, that carries every global service and
// survives every scene change.
class Singleton : public Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Common/_Singleton";

    GlobalConfig* Config = nullptr;
    KeyEventDispatcher* KeyEvent = nullptr;
    CloudAPI* Cloud = nullptr;
    PlayGame* GS = nullptr;
    DataLoader* GameData = nullptr;
    ::Sound* Sound = nullptr;
    ::GameInstance* GameInstance = nullptr;
    ::PlayerAsset* PlayerAsset = nullptr;
    // Set once the hosted database reports a newer build than this one.
    bool NeedUpdate = false;
    // Set when the start-up steps have all run (a broken content table stops them early).
    bool StartupComplete = false;
    // Set when the online start-up sequence has run to its end.
    bool OnlineStartupComplete = false;

    // How Init() loads the content tables: all of them, or (for a first
    // screen that shows only texts) the tables up to the texts, leaving the
    // other start-up steps (the other tables, music, the online sequence or
    // the local assets) to FinishStartup(), which the window calls once that
    // screen's first frame is on screen. Same steps, same order, same
    // outcome; only later.
    enum class eContentLoad { All, TextsFirst };

    // Creates the root in the current world unless it exists; later calls do nothing.
    static void Init(eContentLoad load = eContentLoad::All);
    // Runs the start-up steps Init() left; nothing when it left none.
    static void FinishStartup();
    static bool IsInitialized() { return s_instance != nullptr; }
    static Singleton* Get() { return s_instance; }
    // The root exists, the hosted database is reachable and the game-services player is signed in.
    static bool IsReady();

    void InitScreen();
    // The start-up steps: settings, content tables, music, then the online
    // start-up sequence or, without network, the player's assets from this device.
    void InitComponents();
    // The online start-up: hosted-service jobs, version check, game-services sign-in, the top table.
    Coroutine CoInitWithNet();
    // Compares the latest build number from the hosted database with this build's
    // version name ("1.0.7": build 7) and sets NeedUpdate when this one is older.
    void OnCloudGameVersion(int latestVersion);
    // Finish handler of the version job.
    void OnCloudGameVersion(ICloudJob& job);

protected:
    void OnStart() override { InitScreen(); }
    void OnDestroy() override;

private:
    // The steps after the content tables: music, then online or local assets.
    void StartAfterContent();

    static Singleton* s_instance;
    eContentLoad m_contentLoad = eContentLoad::All;
    // Init() loaded the tables up to the texts only; FinishStartup() goes on.
    bool m_startupDeferred = false;
};

/*
 * Brings up the root object that holds the game's services and runs the start-up in order. Init
 * creates the root, and InitComponents wires its components and loads the content, either whole or
 * first screen only. In the second case FinishStartup must be called later to load the rest. Both
 * ways end in StartAfterContent, which starts the music and then either the online coroutine or
 * the load of locally stored assets.
 */
#include "core/Singleton.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/PlayerAsset.h"
#include "core/Sound.h"
#include "data/DataLoader.h"
#include "engine/IPlatform.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "online/CloudAPI.h"
#include "online/CloudJobLoadVersion.h"
#include "online/CloudQueue.h"
#include "online/PlayGame.h"
#include "ui/KeyEventDispatcher.h"

#include <charconv>

Singleton* Singleton::s_instance = nullptr;

void Singleton::Init(eContentLoad load) {
    if (IsInitialized()) {
        return;
    }
    World* world = World::Current();
    SceneObject* root = world ? world->Instantiate(kTemplatePath) : nullptr;
    if (!root) {
        Log::Write(std::string("Singleton template ") + kTemplatePath + " is not registered");
        return;
    }
    root->DontDestroyOnLoad();
    s_instance = root->GetComponent<Singleton>();
    // Must be set before InitComponents, which chooses the loading path by it.
    s_instance->m_contentLoad = load;
    s_instance->InitComponents();
}

void Singleton::InitScreen() { GetWorld().Platform().SetOrientation(eScreenOrientation::Portrait); }

void Singleton::InitComponents() {
    const std::string rule(61, '-');
    Log::Write(rule);
    Log::Write("Singleton Initialize");
    Log::Write(rule);

    SceneObject& root = Object();
    Config = root.GetComponent<GlobalConfig>();
    KeyEvent = root.GetComponent<KeyEventDispatcher>();
    Cloud = root.GetComponent<CloudAPI>();
    GS = root.GetComponent<PlayGame>();
    NeedUpdate = false;
    GameData = root.GetComponent<DataLoader>();
    Sound = root.GetComponent<::Sound>();
    GameInstance = root.GetComponent<::GameInstance>();
    PlayerAsset = root.GetComponent<::PlayerAsset>();

    Log::Write("Init Config");
    Config->Load();
    Sound->SetConfig(Config);
    // The language is read from the settings at each call, so a later change is picked up. The
    // source has to be in place before the tables load below.
    GameData->SetLanguageSource([config = Config] { return config->Language; });

    Log::Write("Init GameData");
    // A broken table ends the start-up here: no music, no assets.
    if (m_contentLoad == eContentLoad::TextsFirst) {
        // Stays false when the first screen fails to load, which turns a later FinishStartup into
        // a no-op.
        m_startupDeferred = GameData->LoadFirstScreen();
        return;
    }
    if (!GameData->Load()) {
        return;
    }
    StartAfterContent();
}

void Singleton::FinishStartup() {
    Singleton* root = Get();
    if (!root || !root->m_startupDeferred) {
        return;
    }
    // Cleared before loading, so a second call does nothing even if LoadRest fails.
    root->m_startupDeferred = false;
    if (root->GameData->LoadRest()) {
        root->StartAfterContent();
    }
}

void Singleton::StartAfterContent() {
    Log::Write("Init Sound");
    Sound->PlayBGM();

    // Set before any network work, so this flag does not wait for the online services;
    // OnlineStartupComplete reports those.
    StartupComplete = true;
    if (GVar::internet()) {
        // The player's assets then come from the signed-in player's record.
        StartCoroutine(CoInitWithNet());
        return;
    }
    // Without the hosted services the player's assets come from this device.
    PlayerAsset->LoadLocalGold();
    PlayerAsset->LoadLocalCharacters();
}

// Can be asked before Init has run: a missing root or service simply answers false.
bool Singleton::IsReady() {
    const Singleton* root = Get();
    return root && root->Cloud && root->GS && root->Cloud->IsReady() && root->GS->IsSigned();
}

Coroutine Singleton::CoInitWithNet() {
    Log::Write("Init Cloud");
    Cloud->Initialize();
    co_await WaitUntil{[this] { return Cloud->Queue().IsEmpty(); }};

    auto version = std::make_shared<CloudJobLoadVersion>(Cloud->DB);
    // The listener is attached before the push so that the job cannot finish unheard.
    version->OnFinished().Add([this](ICloudJob& job) { OnCloudGameVersion(job); });
    Cloud->Queue().Push(version);
    co_await WaitUntil{[this] { return Cloud->Queue().IsEmpty(); }};

    Log::Write("Init Cloud Finished");
    Log::Write("Init GS");
    GS->Init();
    co_await WaitUntil{[this] { return !GS->IsWorking(); }};

    GS->RefreshTotalScoreAsync(true);
    Log::Write("Init GS Finished");
    // Means the steps above have run, not that the player is signed in; IsReady checks that. The
    // score refresh is started but not awaited.
    OnlineStartupComplete = true;
}

void Singleton::OnCloudGameVersion(ICloudJob& job) {
    // The cast holds because this handler is attached only to a CloudJobLoadVersion.
    OnCloudGameVersion(static_cast<CloudJobLoadVersion&>(job).Version);
}

void Singleton::OnCloudGameVersion(int latestVersion) {
    Log::Write("Latest game version is " + std::to_string(latestVersion));
    if (latestVersion < 0) {
        return;
    }
    const std::string version = GetWorld().Platform().VersionName();
    // The build number is what follows the last dot: "1.2.37" gives 37, so a latest version of 40
    // sets NeedUpdate. A negative latest version, or a name without a dot, leaves the flag alone.
    const auto dot = version.rfind('.');
    if (dot == std::string::npos) {
        return;
    }
    const char* begin = version.data() + dot + 1;
    const char* end = version.data() + version.size();
    int build = 0;
    const auto [ptr, error] = std::from_chars(begin, end, build);
    // Requiring the parse to reach the end rejects a suffix such as "37b".
    if (error == std::errc() && ptr == end && build < latestVersion) {
        NeedUpdate = true;
    }
}

void Singleton::OnDestroy() {
    // Only the registered root clears the pointer; destroying another instance leaves it in place.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

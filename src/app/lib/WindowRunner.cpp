#include "app/lib/WindowRunner.h"

#include "app/lib/AppOptions.h"
#include "app/lib/OnlineBackend.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/AppQuit.h"
#include "scenes/GameScenes.h"
#include "stage/PlayScreenBuilder.h"
#include "view/CardTemplates.h"

#include <array>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>

namespace {

constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

// The requested screen, else the first of the game's screens that is registered.
std::string FirstScene(const World& world, const std::string& requested) {
    if (!requested.empty()) {
        return requested;
    }
    for (const char* name : std::array{"SplashScene", "MenuScene", "MainScene"}) {
        if (world.HasScene(name)) {
            return name;
        }
    }
    return WindowRunner::kPlayScreen;
}

}  // namespace

int WindowRunner::Run(const AppOptions& options) {
    Random::SeedProcess(options.seed);
    ResourceStore resources(options.contentDir.empty() ? ResourceStore::DefaultRoot() : options.contentDir);
    resources.AddSearchRoot(TAPCRAWL_GENERATED_ASSETS_DIR);
    CoreTemplates::Register(resources);
    CardTemplates::Register(resources);

    std::unique_ptr<SdlPlatform> platform;
    try {
        platform = std::make_unique<SdlPlatform>(SdlWindow::Settings{"Tapcrawl", options.windowWidth, options.windowHeight});
    } catch (const std::exception& error) {
        std::cerr << "tapcrawl: " << error.what() << "\n";
        return 1;
    }
    const bool fixedFrames = options.frames.has_value();
    const auto dataDir = options.dataDir.empty() ? KeyValueStore::DefaultDataDir() : options.dataDir;
    // A run of fixed frames leaves the player's settings, runs and service
    // alone unless a data folder is named; it plays offline then.
    const bool keepsPlayerData = !fixedFrames || !options.dataDir.empty();
    if (keepsPlayerData) {
        platform->OpenPrefs(dataDir / KeyValueStore::kFileName);
    }
    if (!options.language.empty()) {
        platform->Prefs().SetString("Language", options.language);
    }
    OnlineBackend online;
    if (keepsPlayerData) {
        if (const auto error = online.Start(options, dataDir, platform->Prefs())) {
            Log::Write(*error);
        }
    }
    if (!online.IsOnline()) {
        platform->SetReachability(eNetworkReachability::NotReachable);
    }

    World world(*platform, resources);
    GameScenes::Register(world);
    world.RegisterScene(kPlayScreen, [](World& w) { PlayScreenBuilder::Build(w); });
    // The run's command log goes to the data folder after every action, so a
    // closed or killed app can continue the run at the next launch.
    std::optional<RunRecorder> recorder;
    if (keepsPlayerData) {
        world.RegisterService<RunRecorder>(recorder.emplace(dataDir));
    }
    const std::string scene = FirstScene(world, options.scene);
    if (!world.HasScene(scene)) {
        std::cerr << "tapcrawl: no screen named " << scene << "\n";
        return 2;
    }
    Singleton::Init();
    world.LoadScene(scene);

    SdlFrameLoop loop(*platform, world, resources.Root() / "Fonts");
    AppQuit::Reset();
    AppQuit::SetHandler([&loop] { loop.Quit(); });
    if (!fixedFrames) {
        loop.Run();
        AppQuit::SetHandler(nullptr);
        return 0;
    }
    // One frame applies the scene load; the requested frames follow it.
    loop.RunFrame(kFixedFrameSeconds);
    for (int frame = 0; frame < *options.frames && !loop.QuitRequested(); ++frame) {
        loop.RunFrame(kFixedFrameSeconds);
    }
    AppQuit::SetHandler(nullptr);
    if (!options.screenshot.empty()) {
        if (!loop.SaveScreenshot(options.screenshot)) {
            return 1;
        }
        Log::Write("screenshot " + options.screenshot.string());
    }
    return 0;
}

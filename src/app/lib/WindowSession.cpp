#include "app/lib/WindowSession.h"

#include "app/lib/AppOptions.h"
#include "app/lib/WindowRunner.h"
#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlPlatform.h"
#include "command/RunHistory.h"
#include "scenes/GameScenes.h"
#include "stage/PlayScreenBuilder.h"
#include "view/CardTemplates.h"

#include <array>
#include <exception>
#include <iostream>

namespace {

// The requested screen, else the first of the game's screens that is registered.
std::string FirstScene(const World& world, const std::string& requested) {
    // A requested name is returned unchecked; Open tests it against the registered screens.
    if (!requested.empty()) {
        return requested;
    }
    for (const char* name : std::array{"SplashScene", "MenuScene", "MainScene"}) {
        if (world.HasScene(name)) {
            return name;
        }
    }
    // Open registers this screen itself, so the fallback is found even when none of the names
    // above is.
    return WindowRunner::kPlayScreen;
}

}  // namespace

WindowSession::WindowSession(const AppOptions& options)
    : m_resources(options.contentDir.empty() ? ResourceStore::DefaultRoot() : options.contentDir) {}

// Defined here, where the types the header only declares are complete. Members go in reverse order
// of declaration, so the loop goes before the world, and the world before the platform and
// resources it was built on.
WindowSession::~WindowSession() = default;

std::unique_ptr<WindowSession> WindowSession::Open(const AppOptions& options, int& exitCode) {
    Random::SeedProcess(options.seed);
    std::unique_ptr<WindowSession> session(new WindowSession(options));
    session->m_resources.AddSearchRoot(TAPCRAWL_GENERATED_ASSETS_DIR);
    CoreTemplates::Register(session->m_resources);
    CardTemplates::Register(session->m_resources);

    try {
        session->m_platform = std::make_unique<SdlPlatform>(
            SdlWindow::Settings{"Tapcrawl", options.windowWidth, options.windowHeight});
    } catch (const std::exception& error) {
        std::cerr << "tapcrawl: " << error.what() << "\n";
        exitCode = 1;
        return nullptr;
    }
    SdlPlatform& platform = *session->m_platform;
    // A run of fixed frames leaves the player's settings, runs and service
    // alone unless a data folder is named; it plays offline then.
    const bool keepsPlayerData = !options.frames || !options.dataDir.empty();
    if (keepsPlayerData) {
        session->m_dataDir = options.dataDir.empty() ? KeyValueStore::DefaultDataDir() : options.dataDir;
        platform.OpenPrefs(session->m_dataDir / KeyValueStore::kFileName);
    }
    if (!options.language.empty()) {
        platform.Prefs().SetString("Language", options.language);
    }
    if (keepsPlayerData) {
        // The services' code is opened once the first frame is on screen.
        if (const auto error = session->m_online.Start(options, session->m_dataDir, platform.Prefs(), true)) {
            Log::Write(*error);
        }
    }
    if (!session->m_online.IsOnline()) {
        platform.SetReachability(eNetworkReachability::NotReachable);
    }

    session->m_world = std::make_unique<World>(platform, session->m_resources);
    World& world = *session->m_world;
    GameScenes::Register(world);
    world.RegisterScene(WindowRunner::kPlayScreen, [](World& w) { PlayScreenBuilder::Build(w); });
    // The run's command log goes to the data folder after every action, so a
    // closed or killed app can continue the run at the next launch.
    if (keepsPlayerData) {
        world.RegisterService<RunRecorder>(session->m_recorder.emplace(session->m_dataDir, &world));
    }
    world.RegisterService<RunWatch>(session->m_watch);
    // A shared run is fetched and watched from the menu, which the viewer lands on after it.
    const std::string scene =
        FirstScene(world, options.scene.empty() && !options.watchRun.empty() ? GameScenes::Menu : options.scene);
    if (!options.watchRun.empty()) {
        session->m_watch.PutShared(options.watchRun);
    }
    if (!world.HasScene(scene)) {
        std::cerr << "tapcrawl: no screen named " << scene << " (the screens are " << AppOptions::ScreenNames() << ")\n";
        exitCode = 2;
        return nullptr;
    }
    // The splash screen's first frame shows only texts: the other tables
    // wait until it is on screen (as does the online services' code).
    const bool textsFirst = scene == "SplashScene" && options.watch.empty();
    Singleton::Init(textsFirst ? Singleton::eContentLoad::TextsFirst : Singleton::eContentLoad::All);
    if (!options.watch.empty()) {
        // Watching opens the play screen on the run; leaving it goes to the screen asked for.
        std::string error;
        std::optional<CommandLog> log = CommandLog::Load(options.watch, error);
        WatchTitle title = log ? RunWatch::TitleOf(*log) : WatchTitle{};
        title.date = RunHistory::DateOfFile(options.watch);
        if (!log || !RunWatch::Open(world, *log, title, scene, error)) {
            std::cerr << "tapcrawl: cannot watch " << options.watch.string() << ": " << error << "\n";
            exitCode = 2;
            return nullptr;
        }
    } else {
        world.LoadScene(scene);
    }
    session->m_loop = std::make_unique<SdlFrameLoop>(platform, world, session->m_resources.Root() / "Fonts");
    session->m_loop->AfterFirstFrameShown([&online = session->m_online] {
        Singleton::FinishStartup();
        online.LoadService();
    });
    exitCode = 0;
    return session;
}

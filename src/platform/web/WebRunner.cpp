#include "platform/web/WebRunner.h"

#include "app/lib/AppOptions.h"
#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/web/WebPersist.h"
#include "platform/web/WebProbe.h"
#include "stage/PlayScreenBuilder.h"
#include "view/CardTemplates.h"

#include <emscripten.h>

#include <array>
#include <exception>
#include <iostream>
#include <memory>

namespace {

constexpr const char* kAssetRoot = "/assets";
constexpr const char* kPlayScreen = "PlayScreen";

// Everything the running game owns, alive until the tab closes.
struct Session {
    std::unique_ptr<ResourceStore> resources;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<World> world;
    std::unique_ptr<SdlFrameLoop> loop;
    std::unique_ptr<WebPersist> persist;
    double lastFrameMs = 0.0;
    bool firstFrameReported = false;
};

Session& TheSession() {
    static Session session;
    return session;
}

// The first of the game's screens that is registered, else a bare play screen
// (as the desktop window shows while the screens are not registered).
std::string FirstScene(World& world) {
    for (const char* name : std::array{"SplashScene", "MenuScene", "MainScene"}) {
        if (world.HasScene(name)) return name;
    }
    world.RegisterScene(kPlayScreen, [](World& w) { PlayScreenBuilder::Build(w); });
    return kPlayScreen;
}

void Frame() {
    Session& session = TheSession();
    const double now = emscripten_get_now();
    const float step = session.lastFrameMs == 0.0 ? 1.0f / 60.0f : static_cast<float>((now - session.lastFrameMs) / 1000.0);
    session.lastFrameMs = now;
    const bool drawn = session.loop->RunFrame(step);
    if (drawn && !session.firstFrameReported) {
        session.firstFrameReported = true;
        Log::Write("web: first frame of " + session.world->ActiveScene());
    }
    session.persist->AfterFrame();
}

}  // namespace

int WebRunner::Start(const std::vector<std::string>& args) {
    // The page may name a game server (--server URL). Until the browser build
    // has a network backend the game plays offline and says so.
    std::vector<std::string> gameArgs;
    std::string server;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--server" && i + 1 < args.size()) {
            server = args[++i];
        } else {
            gameArgs.push_back(args[i]);
        }
    }
    gameArgs.push_back("--offline");
    AppOptions options;
    if (const auto error = AppOptions::Parse(gameArgs, options)) {
        std::cerr << "tapcrawl: " << *error << "\n";
        return 2;
    }
    if (!server.empty()) Log::Write("web: no network backend in this build, playing offline instead of " + server);
    // The assets are packed into the module's file system at /assets.
    if (options.contentDir.empty()) options.contentDir = kAssetRoot;
    Session& session = TheSession();
    Random::SeedProcess(options.seed);
    session.resources = std::make_unique<ResourceStore>(options.contentDir.empty() ? ResourceStore::DefaultRoot() : options.contentDir);
    CoreTemplates::Register(*session.resources);
    CardTemplates::Register(*session.resources);
    try {
        session.platform = std::make_unique<SdlPlatform>(SdlWindow::Settings{"Tapcrawl", 0, 0, true});
    } catch (const std::exception& error) {
        std::cerr << "tapcrawl: " << error.what() << "\n";
        return 1;
    }
    const auto dataDir = options.dataDir.empty() ? KeyValueStore::DefaultDataDir() : options.dataDir;
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    session.platform->OpenPrefs(dataDir / KeyValueStore::kFileName);
    if (options.offline) session.platform->SetReachability(eNetworkReachability::NotReachable);

    session.world = std::make_unique<World>(*session.platform, *session.resources);
    const std::string scene = options.scene.empty() ? FirstScene(*session.world) : options.scene;
    if (scene.empty() || !session.world->HasScene(scene)) {
        std::cerr << "tapcrawl: no screen to show\n";
        return 2;
    }
    Singleton::Init();
    session.world->LoadScene(scene);
    session.loop = std::make_unique<SdlFrameLoop>(*session.platform, *session.world, session.resources->Root() / "Fonts");
    session.persist = std::make_unique<WebPersist>(dataDir);
    // The browser's animation frames drive the loop; main() returns and the
    // runtime stays alive.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

std::string WebRunner::Probe(const std::string& query) {
    Session& session = TheSession();
    if (!session.world) return "{}";
    return WebProbe::Answer(*session.world, query);
}

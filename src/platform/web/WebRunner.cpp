#include "platform/web/WebRunner.h"

#include "app/lib/AppOptions.h"
#include "app/lib/WindowSession.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/web/WebPersist.h"
#include "platform/web/WebProbe.h"
#include "platform/web/WebTextEntry.h"

#include <emscripten.h>

#include <iostream>
#include <memory>

namespace {

constexpr const char* kAssetRoot = "/assets";

// Everything the running game owns, alive until the tab closes.
struct Session {
    std::unique_ptr<WindowSession> game;
    std::unique_ptr<WebPersist> persist;
    WebTextEntry textEntry;
    double lastFrameMs = 0.0;
    std::string drawnScene;  // the screen of the last drawn frame
};

// The page's hook for the first drawn frame of each screen (the browser test times them).
EM_JS(void, TellFirstFrame, (const char* scene), {
    if (Module['tapcrawlFirstFrame']) Module['tapcrawlFirstFrame'](UTF8ToString(scene));
});

Session& TheSession() {
    static Session session;
    return session;
}

void Frame() {
    Session& session = TheSession();
    const double now = emscripten_get_now();
    const float step = session.lastFrameMs == 0.0 ? 1.0f / 60.0f : static_cast<float>((now - session.lastFrameMs) / 1000.0);
    session.lastFrameMs = now;
    session.textEntry.BeforeFrame(session.game->GetWorld());
    const bool drawn = session.game->Loop().RunFrame(step);
    session.textEntry.AfterFrame(session.game->GetWorld());
    if (drawn && session.game->GetWorld().ActiveScene() != session.drawnScene) {
        session.drawnScene = session.game->GetWorld().ActiveScene();
        Log::Write("web: first frame of " + session.drawnScene);
        TellFirstFrame(session.drawnScene.c_str());
    }
    session.persist->AfterFrame();
}

}  // namespace

int WebRunner::Start(const std::vector<std::string>& args) {
    AppOptions options;
    if (const auto error = AppOptions::Parse(args, options)) {
        std::cerr << "tapcrawl: " << *error << "\n";
        return 2;
    }
    // A page has no embedded service: it plays online only when it names a server.
    if (options.online != eOnlineMode::Server) {
        options.online = eOnlineMode::Offline;
    }
    // The assets are packed into the module's file system at /assets.
    if (options.contentDir.empty()) {
        options.contentDir = kAssetRoot;
    }
    Session& session = TheSession();
    int exitCode = 0;
    session.game = WindowSession::Open(options, exitCode);
    if (!session.game) {
        return exitCode;
    }
    session.persist = std::make_unique<WebPersist>(session.game->DataDir());
    // The browser's animation frames drive the loop; main() returns and the
    // runtime stays alive.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

WebTextEntry* WebRunner::TextEntry() {
    Session& session = TheSession();
    return session.game ? &session.textEntry : nullptr;
}

std::string WebRunner::Probe(const std::string& query) {
    Session& session = TheSession();
    if (!session.game) {
        return "{}";
    }
    return WebProbe::Answer(session.game->GetWorld(), query);
}

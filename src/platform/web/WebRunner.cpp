#include "platform/web/WebRunner.h"

#include "app/lib/AppOptions.h"
#include "app/lib/WindowSession.h"
#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebKeyPress.h"
#include "platform/web/WebPersist.h"
#include "platform/web/WebProbe.h"
#include "platform/web/WebTextEntry.h"
#include "scenes/AppQuit.h"

#include <SDL_keycode.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr const char* kAssetRoot = "/assets";

// Everything the running game owns, alive until the tab closes.
struct Session {
    std::unique_ptr<WindowSession> game;
    std::unique_ptr<WebPersist> persist;
    WebTextEntry textEntry;
    WebHaptics haptics;
    double lastFrameMs = 0.0;  // 0: the next frame takes one step of 1/60 s
    long long frames = 0;
    std::string drawnScene;  // the screen of the last drawn frame
};

// The page's hook for the first drawn frame of each screen (the browser test times them).
EM_JS(void, TellFirstFrame, (const char* scene), {
    if (Module['tapcrawlFirstFrame']) Module['tapcrawlFirstFrame'](UTF8ToString(scene));
});

// Sound stops with the page hidden and goes on when it shows (SDL plays
// through the page's audio context).
EM_JS(void, SetSoundRunning, (bool running), {
    var context = Module['SDL2'] && Module['SDL2']['audioContext'];
    if (!context) return;
    if (running) context.resume();
    else context.suspend();
});

// A log line to the page's console whole: the C library's standard output
// would hand it to the page one character at a time.
EM_JS(void, PrintLine, (const char* line), {
    Module['print'](UTF8ToString(line));
});

// Quitting leaves the page the way the browser's back would.
EM_JS(void, LeavePage, (), {
    if (Module['tapcrawlLeave']) Module['tapcrawlLeave']();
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
    ++session.frames;
    session.textEntry.BeforeFrame(session.game->GetWorld());
    const bool drawn = session.game->Loop().RunFrame(step);
    session.textEntry.AfterFrame(session.game->GetWorld());
    if (drawn && session.game->GetWorld().ActiveScene() != session.drawnScene) {
        session.drawnScene = session.game->GetWorld().ActiveScene();
        Log::Write("web: first frame of " + session.drawnScene);
        TellFirstFrame(session.drawnScene.c_str());
    }
    session.haptics.AfterFrame(session.game->GetWorld());
    session.persist->AfterFrame();
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Session& session = TheSession();
    if (event->hidden) {
        emscripten_pause_main_loop();
        SetSoundRunning(false);
        // The page may never show again: the settings as they are now, and
        // the data folder with them.
        GVar::Config().Save();
        WebPersist::Flush();
        Log::Write("web: paused while hidden");
    } else {
        // The time the page was away is not game time.
        session.lastFrameMs = 0.0;
        SetSoundRunning(true);
        emscripten_resume_main_loop();
        Log::Write("web: resumed");
    }
    return EM_TRUE;
}

}  // namespace

int WebRunner::Start(const std::vector<std::string>& args) {
    Log::SetSink([](const std::string& line) { PrintLine(line.c_str()); });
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
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    AppQuit::SetHandler([] {
        WebPersist::Flush();
        LeavePage();
    });
    // The browser's animation frames drive the loop; main() returns and the
    // runtime stays alive.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

void WebRunner::Back() {
    if (TheSession().game) WebKeyPress::Push(SDLK_AC_BACK);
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
    if (query == "frames") {
        return "{\"frames\": " + std::to_string(session.frames) + "}";
    }
    return WebProbe::Answer(session.game->GetWorld(), query);
}

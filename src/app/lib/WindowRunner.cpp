/*
 * Opens a WindowSession and drives its loop, until the window closes or for a fixed number of
 * frames. The quit handler refers to the session's loop, so it is cleared on both paths before the
 * session is destroyed.
 */
#include "app/lib/WindowRunner.h"

#include "app/lib/AppOptions.h"
#include "app/lib/WindowSession.h"
#include "engine/Log.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "scenes/AppQuit.h"

namespace {

constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

}  // namespace

int WindowRunner::Run(const AppOptions& options) {
    int exitCode = 0;
    const std::unique_ptr<WindowSession> session = WindowSession::Open(options, exitCode);
    if (!session) {
        return exitCode;
    }
    SdlFrameLoop& loop = session->Loop();
    AppQuit::Reset();
    AppQuit::SetHandler([&loop] { loop.Quit(); });
    if (!options.frames) {
        loop.Run();
        AppQuit::SetHandler(nullptr);
        return 0;
    }
    // One frame applies the scene load; the requested frames follow it.
    loop.RunFrame(kFixedFrameSeconds);
    // With --frames 3 the loop runs four frames in all, the one above and three here. A quit
    // request ends the count early.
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

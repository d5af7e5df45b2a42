#pragma once

#include "app/lib/OnlineBackend.h"
#include "command/RunRecorder.h"
#include "engine/ResourceStore.h"
#include "scenes/RunWatch.h"

#include <filesystem>
#include <memory>
#include <optional>

struct AppOptions;
class SdlFrameLoop;
class SdlPlatform;
class World;

// The game's start-up in a window, shared by the desktop loop and the
// browser's animation frames: resources, the window, the player's settings,
// the hosted services, every screen, the run recorder and the first screen,
// then a frame loop ready for its first frame. Whoever owns the session
// decides when frames run.
class WindowSession {
public:
    // Starts the game; on failure answers nullptr and sets `exitCode`.
    static std::unique_ptr<WindowSession> Open(const AppOptions& options, int& exitCode);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    World& GetWorld() { return *m_world; }
    SdlFrameLoop& Loop() { return *m_loop; }
    // The player's data folder; empty when this run keeps no player data.
    const std::filesystem::path& DataDir() const { return m_dataDir; }

private:
    explicit WindowSession(const AppOptions& options);

    ResourceStore m_resources;
    std::unique_ptr<SdlPlatform> m_platform;
    std::filesystem::path m_dataDir;
    OnlineBackend m_online;
    // Declared before the world, which holds it as a service to its end.
    RunWatch m_watch;
    std::unique_ptr<World> m_world;
    std::optional<RunRecorder> m_recorder;
    std::unique_ptr<SdlFrameLoop> m_loop;
};

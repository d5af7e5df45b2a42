#pragma once

#include "app/lib/AppOptions.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class IEmbeddedService;
class KeyValueStore;
class LoopbackListener;

// Where the game's hosted services run for this process: the embedded
// service on this machine (the default), a shared tapcrawl-server, or none.
// The command line chooses; without a choice there, the stored setting does.
//
// On the desktop the services' code (the socket HTTP client and the embedded
// service) is in the service module, opened by LoadService on a worker
// thread. The embedded service's loopback address listens from Start on, so
// the cloud client can be pointed at it at once; what it sends before the
// service runs waits for it.
class OnlineBackend {
public:
    // The setting: "OnlineMode" is "embedded", "server" or "offline"; "OnlineServer" the server's URL.
    static constexpr const char* kModeKey = "OnlineMode";
    static constexpr const char* kServerKey = "OnlineServer";
    // The embedded service's name for the sign-ins kept in the data folder.
    static constexpr const char* kEmbeddedServiceName = "embedded";

    OnlineBackend();
    ~OnlineBackend();
    OnlineBackend(const OnlineBackend&) = delete;
    OnlineBackend& operator=(const OnlineBackend&) = delete;

    // Chooses the backend and points the cloud client at it, then calls
    // LoadService unless `deferLoad` (the window calls it after its first
    // frame). Answers an error message when the stored setting is unusable
    // or the embedded service's address cannot be bound; the game then plays
    // offline.
    std::optional<std::string> Start(const AppOptions& options, const std::filesystem::path& dataDir,
                                     KeyValueStore& prefs, bool deferLoad = false);
    // Opens the service module in the background and starts the embedded
    // service there; nothing when offline or already called. An embedded
    // service that does not start is reported on standard error and the
    // cloud client loses its endpoint: the game plays offline from then on.
    void LoadService();
    bool IsOnline() const { return m_online; }

private:
#ifndef __EMSCRIPTEN__
    // The embedded service; a browser page has none.
    void StartEmbedded();

    std::unique_ptr<LoopbackListener> m_listener;
    std::filesystem::path m_dataDir;
    std::filesystem::path m_contentDir;
    std::unique_ptr<IEmbeddedService> m_service;
    std::thread m_starter;
    bool m_loadRequested = false;
#endif
    bool m_online = false;
};

#pragma once

#include "app/lib/AppOptions.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class KeyValueStore;
class TapcrawlServer;

// Where the game's hosted services run for this process: the embedded
// service on this machine (the default), a shared tapcrawl-server, or none.
// The command line chooses; without a choice there, the stored setting does.
class OnlineBackend {
public:
    // The setting: "OnlineMode" is "embedded", "server" or "offline"; "OnlineServer" the server's URL.
    static constexpr const char* kModeKey = "OnlineMode";
    static constexpr const char* kServerKey = "OnlineServer";
    static constexpr const char* kServiceFile = "service.sqlite";
    static constexpr const char* kSecretFile = "service.secret";

    OnlineBackend();
    ~OnlineBackend();
    OnlineBackend(const OnlineBackend&) = delete;
    OnlineBackend& operator=(const OnlineBackend&) = delete;

    // Starts the chosen backend and points the cloud client at it. Answers an
    // error message when the embedded service could not start or the stored
    // setting is unusable; the game then plays offline.
    std::optional<std::string> Start(const AppOptions& options, const std::filesystem::path& dataDir,
                                     KeyValueStore& prefs);
    bool IsOnline() const { return m_online; }

private:
#ifndef __EMSCRIPTEN__
    // The embedded service; a browser page has none.
    std::unique_ptr<TapcrawlServer> m_server;
#endif
    bool m_online = false;
};

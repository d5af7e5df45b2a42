#include "app/lib/OnlineBackend.h"

#include "engine/KeyValueStore.h"
#include "online/CloudEndpoint.h"
#ifndef __EMSCRIPTEN__
#include "server/ServerSecret.h"
#include "server/TapcrawlServer.h"
#endif

#include <stdexcept>

OnlineBackend::OnlineBackend() = default;

OnlineBackend::~OnlineBackend() {
    CloudEndpoint::Clear();
#ifndef __EMSCRIPTEN__
    if (m_server) {
        m_server->Stop();
    }
#endif
}

std::optional<std::string> OnlineBackend::Start(const AppOptions& options, const std::filesystem::path& dataDir,
                                                KeyValueStore& prefs) {
    eOnlineMode mode = options.online;
    std::string url = options.serverUrl;
    if (mode == eOnlineMode::Setting) {
        const std::string stored = prefs.GetString(kModeKey, "embedded");
        if (stored == "offline") {
            mode = eOnlineMode::Offline;
        } else if (stored == "server") {
            mode = eOnlineMode::Server;
            url = prefs.GetString(kServerKey, "");
            if (!AppOptions::IsServerUrl(url)) {
                return "the stored server address \"" + url + "\" is not an http:// or https:// URL; playing offline";
            }
        } else {
            mode = eOnlineMode::Embedded;
        }
    }
    if (mode == eOnlineMode::Offline) {
        return std::nullopt;
    }
    if (mode == eOnlineMode::Embedded) {
#ifdef __EMSCRIPTEN__
        return std::string("a browser page has no embedded service; playing offline");
#else
        try {
            ServerConfig config;
            config.db = "sqlite:" + (dataDir / kServiceFile).string();
            config.secret = ServerSecret::LoadOrCreate(dataDir / kSecretFile);
            config.host = "127.0.0.1";
            config.port = 0;
            config.contentDir = options.contentDir;
            // The embedded ranking is this device's own: its player holds the
            // database and the secret, so a floor on play time guards nothing
            // there and would only refuse runs driven faster than real time.
            config.minPlayTimeShare = 0.0;
            m_server = std::make_unique<TapcrawlServer>(std::move(config));
            url = "http://127.0.0.1:" + std::to_string(m_server->Start());
        } catch (const std::exception& error) {
            m_server.reset();
            return std::string("the embedded service did not start: ") + error.what() + "; playing offline";
        }
#endif
    }
    CloudEndpoint::Configure(url, dataDir);
    m_online = true;
    return std::nullopt;
}

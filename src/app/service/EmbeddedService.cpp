#include "app/service/EmbeddedService.h"

#include "server/ServerSecret.h"

namespace {

ServerConfig ConfigFor(const EmbeddedServiceSettings& settings) {
    ServerConfig config;
    config.db = "sqlite:" + (settings.dataDir / EmbeddedService::kServiceFile).string();
    config.secret = ServerSecret::LoadOrCreate(settings.dataDir / EmbeddedService::kSecretFile);
    config.host = "127.0.0.1";
    config.listenSocket = settings.listenSocket;
    config.contentDir = settings.contentDir;
    // The embedded ranking is this device's own: its player holds the
    // database and the secret, so a floor on play time guards nothing
    // there and would only refuse runs driven faster than real time.
    config.minPlayTimeShare = 0.0;
    return config;
}

}  // namespace

EmbeddedService::EmbeddedService(const EmbeddedServiceSettings& settings) : m_server(ConfigFor(settings)) {
    m_server.Start();
}

#pragma once

#include "app/module/IServiceModule.h"
#include "server/TapcrawlServer.h"

// The embedded service as the module runs it: the real server on the
// player's own SQLite database, serving the loopback socket it is given.
class EmbeddedService : public IEmbeddedService {
public:
    static constexpr const char* kServiceFile = "service.sqlite";
    static constexpr const char* kSecretFile = "service.secret";

    // Starts serving; throws std::runtime_error when the service cannot start.
    explicit EmbeddedService(const EmbeddedServiceSettings& settings);

private:
    TapcrawlServer m_server;
};

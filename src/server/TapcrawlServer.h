#pragma once

#include "server/ServerConfig.h"

#include <memory>

class ServerRuntime;

// The game's online service: the database tree, sign-in, achievements,
// analytics and the run check over HTTP/JSON, serving on its own threads.
// Instances keep no state of their own beyond the store, so several may
// serve one PostgreSQL database.
class TapcrawlServer {
public:
    explicit TapcrawlServer(ServerConfig config);
    ~TapcrawlServer();
    TapcrawlServer(const TapcrawlServer&) = delete;
    TapcrawlServer& operator=(const TapcrawlServer&) = delete;

    // Opens the store, binds and starts serving; answers the port. Throws
    // std::runtime_error with a clear message when the configuration is
    // unusable, the store does not open or the address cannot be bound.
    int Start();
    // Stops serving and waits for the serving threads; safe to call twice.
    void Stop();
    int Port() const { return m_port; }

private:
    ServerConfig m_config;
    std::unique_ptr<ServerRuntime> m_runtime;
    int m_port = 0;
};

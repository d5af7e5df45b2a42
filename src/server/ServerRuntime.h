#pragma once

#include "server/ApiContext.h"
#include "server/CorsPolicy.h"
#include "server/IStore.h"
#include "server/PasswordHasher.h"
#include "server/RunCheck.h"
#include "server/ServerConfig.h"
#include "server/TokenSigner.h"

#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>

// A serving TapcrawlServer: the open store, the checkers, the HTTP server
// with its routes and the thread that accepts connections.
class ServerRuntime {
public:
    // Opens the store and binds; throws std::runtime_error when either fails
    // or an allowed origin is no origin.
    explicit ServerRuntime(const ServerConfig& config);
    ~ServerRuntime();
    ServerRuntime(const ServerRuntime&) = delete;
    ServerRuntime& operator=(const ServerRuntime&) = delete;

    int Port() const { return m_port; }

private:
    void Route();
    void LogRequest(const httplib::Request& req, const httplib::Response& res) const;

    const ServerConfig& m_config;
    // Before the store, so that a bad origin is refused before anything opens.
    CorsPolicy m_cors;
    std::unique_ptr<IStore> m_store;
    TokenSigner m_tokens;
    PasswordHasher m_passwords;
    RunCheck m_runs;
    ApiContext m_context;
    httplib::Server m_http;
    int m_port = 0;
    std::atomic<bool> m_listenEnded = false;
    std::thread m_thread;
};

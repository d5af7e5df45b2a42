#pragma once

#include "server/ApiContext.h"
#include "server/CorsPolicy.h"
#include "server/DailyChallenge.h"
#include "server/HttpRouter.h"
#include "server/HttpServer.h"
#include "server/IStore.h"
#include "server/PasswordHasher.h"
#include "server/RunCheck.h"
#include "server/ServerConfig.h"
#include "server/ServerMetrics.h"
#include "server/StaticFiles.h"
#include "server/TokenSigner.h"

#include <memory>
#include <optional>

// A serving TapcrawlServer: the open store, the checkers, the routes and the
// HTTP server that answers them.
class ServerRuntime {
public:
    // Opens the store and binds; throws std::runtime_error when either fails
    // or an allowed origin is no origin.
    explicit ServerRuntime(const ServerConfig& config);
    ~ServerRuntime();
    ServerRuntime(const ServerRuntime&) = delete;
    ServerRuntime& operator=(const ServerRuntime&) = delete;

    int Port() const { return m_http->Port(); }
    // Stops accepting, lets the requests under way finish (for at most the
    // drain timeout; run checks still going then are cut short) and stops.
    void Stop();

private:
    void Route();
    // Worker thread: routes one request and answers it.
    HttpResponse Answer(HttpRequest& req);
    HttpResponse Refuse(const HttpRequest& req, int status) const;
    // Worker thread, once an answer went out: the metrics and the logs.
    void Answered(const HttpRequest& req, const HttpResponse& res, const HttpServer::Delivery& delivery);

    const ServerConfig& m_config;
    // Before the store, so that a bad origin is refused before anything opens.
    CorsPolicy m_cors;
    std::optional<StaticFiles> m_static;
    std::unique_ptr<IStore> m_store;
    TokenSigner m_tokens;
    PasswordHasher m_passwords;
    RunCheck m_runs;
    DailyChallenge m_daily;
    ServerMetrics m_metrics;
    ApiContext m_context;
    HttpRouter m_router;
    // Last: it serves the members above, so it binds after them and stops before them.
    std::unique_ptr<HttpServer> m_http;
};

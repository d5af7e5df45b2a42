/*
 * Checks the configuration, then hands serving to a ServerRuntime, whose existence marks the
 * server as started.
 */
#include "server/TapcrawlServer.h"

#include "server/ServerRuntime.h"

#include <stdexcept>

TapcrawlServer::TapcrawlServer(ServerConfig config) : m_config(std::move(config)) {}

TapcrawlServer::~TapcrawlServer() { Stop(); }

int TapcrawlServer::Start() {
    if (m_runtime) {
        return m_port;
    }
    if (m_config.secret.empty()) {
        throw std::runtime_error("no server secret: set TAPCRAWL_SECRET or give --secret-file FILE");
    }
    if (m_config.db.empty()) {
        throw std::runtime_error("no database: give --db sqlite:PATH or --db postgresql://...");
    }
    // If this throws, m_runtime stays empty and Start can be tried again.
    m_runtime = std::make_unique<ServerRuntime>(m_config);
    m_port = m_runtime->Port();
    return m_port;
}

void TapcrawlServer::Stop() {
    m_runtime.reset();
    m_port = 0;
}

#include "server/ServerRuntime.h"

#include "server/AuthRoutes.h"
#include "server/DbRoutes.h"
#include "server/HealthRoute.h"
#include "server/HttpJson.h"
#include "server/OpenStore.h"
#include "server/PlayerRoutes.h"

#include <chrono>
#include <stdexcept>

namespace {

const char* DefaultMessage(int status) {
    switch (status) {
    case 400:
        return "bad request";
    case 404:
        return "no such route";
    case 405:
        return "method not allowed";
    case 413:
        return "the request body is too large";
    case 414:
        return "the request path is too long";
    default:
        return status >= 500 ? "internal error" : "request refused";
    }
}

// The path as a log shows it: control and non-ASCII bytes escaped, so that a
// request cannot forge log lines.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += {'%', kHex[byte >> 4], kHex[byte & 15]};
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

ServerRuntime::ServerRuntime(const ServerConfig& config)
    : m_config(config), m_cors(config.allowedOrigins), m_store(OpenStore(config.db, config.storeTimeouts)), m_tokens(config.secret),
      m_passwords(config.passwordLimits), m_runs(*m_store, config.contentDir),
      m_context{m_config, *m_store, m_tokens, m_passwords, m_runs} {
    Route();
    m_port = config.port == 0 ? m_http.bind_to_any_port(config.host) : m_http.bind_to_port(config.host, config.port)
                                                                             ? config.port
                                                                             : -1;
    if (m_port <= 0) {
        throw std::runtime_error("cannot listen on " + config.host + ":" + std::to_string(config.port));
    }
    m_thread = std::thread([this] {
        m_http.listen_after_bind();
        m_listenEnded = true;
    });
    // A stop before the accept loop runs would be lost, so wait until it runs.
    while (!m_http.is_running() && !m_listenEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ServerRuntime::~ServerRuntime() {
    m_http.stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ServerRuntime::Route() {
    m_http.set_payload_max_length(m_config.maxBodyBytes);
    // Answers go out at once instead of waiting on the client's delayed acknowledgement.
    m_http.set_tcp_nodelay(true);
    m_http.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) { HealthRoute::Reply(res, m_context); });
    // Browsers ask before a cross-origin call with a token or a JSON body.
    m_http.Options(".*", [this](const httplib::Request& req, httplib::Response& res) { m_cors.Preflight(req, res); });
    AuthRoutes::Register(m_http, m_context);
    DbRoutes::Register(m_http, m_context);
    PlayerRoutes::Register(m_http, m_context);
    if (m_config.staticDir && !m_http.set_mount_point("/", m_config.staticDir->string())) {
        throw std::runtime_error("cannot serve the folder " + m_config.staticDir->string() + ": it is not a folder");
    }
    // Errors that no handler answered (unknown routes, oversized bodies) get a JSON body too.
    m_http.set_error_handler(httplib::Server::Handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            HttpJson::Error(res, res.status, DefaultMessage(res.status));
        }
    }));
    m_http.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        if (m_config.requestLog) {
            m_config.requestLog("error in " + req.method + " " + Printable(req.path) + ": " + Printable(what));
        }
        HttpJson::Error(res, 500, "internal error");
    });
    // Runs after every handler, error handler included, so error answers carry the CORS headers too.
    m_http.set_post_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { m_cors.Decorate(req, res); });
    m_http.set_logger([this](const httplib::Request& req, const httplib::Response& res) { LogRequest(req, res); });
}

void ServerRuntime::LogRequest(const httplib::Request& req, const httplib::Response& res) const {
    // Method, path (no query) and status only: tokens and bodies stay out of the log.
    if (m_config.requestLog) {
        m_config.requestLog(req.method + " " + Printable(req.path) + " " + std::to_string(res.status));
    }
}

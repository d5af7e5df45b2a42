/*
 * Assembles the service and carries each request through it. The constructor builds the store,
 * signer, run check and other parts, registers the routes on one router and then creates the HTTP
 * server, which calls back through three hooks. Answer produces the response of a request, Refuse
 * words one for a status the HTTP layer hands it, and Answered does the counting and logging with
 * the delivery's figures. Stop drains the HTTP server before stopping it, and the destructor calls
 * it as well.
 */
#include "server/ServerRuntime.h"

#include "server/AccessLog.h"
#include "server/AuthRoutes.h"
#include "server/DailyRoutes.h"
#include "server/DbRoutes.h"
#include "server/HealthRoute.h"
#include "server/HttpJson.h"
#include "server/OpenStore.h"
#include "server/PlayerRoutes.h"
#include "server/RunRoutes.h"

#include <array>
#include <stdexcept>

namespace {

// Wording for refusals that carry no message of their own; statuses not listed fall back on a
// general text for 5xx or for the rest.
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
    case 431:
        return "the request header is too large or has too many fields";
    default:
        return status >= 500 ? "internal error" : "request refused";
    }
}

bool IsKnownMethod(const std::string& method) {
    static constexpr std::array<const char*, 7> kMethods = {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "PATCH"};
    return std::find(kMethods.begin(), kMethods.end(), method) != kMethods.end();
}

}  // namespace

// Later members are built from earlier ones: m_daily uses m_tokens and the rules of m_runs, and
// m_context is given the others. Members are initialized in the order the class declares them, so
// that order must keep each one after what it uses.
ServerRuntime::ServerRuntime(const ServerConfig& config)
    : m_config(config), m_cors(config.allowedOrigins),
      m_static(config.staticDir ? std::optional<StaticFiles>(std::in_place, *config.staticDir) : std::nullopt),
      m_store(OpenStore(config.db, config.storeTimeouts)), m_tokens(config.secret), m_passwords(config.passwordLimits),
      m_runs(*m_store, config.contentDir, config.runCheck), m_daily(m_tokens, m_runs.Rules()),
      m_context{m_config, *m_store, m_tokens, m_passwords, m_runs, m_metrics, m_daily} {
    // The routes are complete before the HTTP server exists, so no request can meet a half-filled
    // router.
    Route();
    HttpServer::Hooks hooks;
    // The hooks capture this, so the object must stay at its address while the server runs.
    hooks.answer = [this](HttpRequest& req) { return Answer(req); };
    hooks.refuse = [this](const HttpRequest& req, int status) { return Refuse(req, status); };
    hooks.answered = [this](const HttpRequest& req, const HttpResponse& res, const HttpServer::Delivery& delivery) {
        Answered(req, res, delivery);
    };
    m_http = std::make_unique<HttpServer>(config.host, config.port, config.http, config.maxBodyBytes, std::move(hooks),
                                          config.listenSocket);
}

ServerRuntime::~ServerRuntime() { Stop(); }

void ServerRuntime::Stop() {
    // A false return means requests are still in progress. Aborting the run checks first lets
    // their handlers finish before the final Stop.
    if (!m_http->Drain()) {
        // What is left are run checks (or a store that hangs): the checks answer 503 now.
        m_runs.Abort();
    }
    m_http->Stop();
}

void ServerRuntime::Route() {
    m_router.Get("/healthz", [this](const HttpRequest&, HttpResponse& res) { HealthRoute::Reply(res, m_context); });
    // Browsers ask before a cross-origin call with a token or a JSON body.
    m_router.Options("/{path*}", [this](const HttpRequest& req, HttpResponse& res) { m_cors.Preflight(req, res); });
    AuthRoutes::Register(m_router, m_context);
    DbRoutes::Register(m_router, m_context);
    PlayerRoutes::Register(m_router, m_context);
    RunRoutes::Register(m_router, m_context);
    DailyRoutes::Register(m_router, m_context);
    m_router.Get("/metrics", [this](const HttpRequest&, HttpResponse& res) {
        // Connection figures and run outcomes are read afresh on each request for the metrics, as
        // their owners keep the counts.
        const HttpServer::Stats http = m_http->GetStats();
        const RunCheck::Counts runs = m_runs.Outcomes();
        res.SetBody(m_metrics.Render({http.openConnections, http.refusedConnections, runs.accepted, runs.refused,
                                      runs.notALog, runs.unchecked}),
                    "text/plain; version=0.0.4");
    });
    // Comes last because it lists only the patterns registered so far; a route added below it
    // would show no throttle count until first throttled.
    m_metrics.ListRoutes(m_router.Patterns());
}

HttpResponse ServerRuntime::Answer(HttpRequest& req) {
    HttpResponse res;
    try {
        // Checked before routing, so an unknown method gets 400 whatever the path. The body stays
        // empty here and is filled in further down.
        if (!IsKnownMethod(req.method)) {
            res.status = 400;
        } else if (auto match = m_router.Find(req.method, req.path)) {
            req.pathParams = std::move(match->params);
            // Set before the handler runs, so the request is counted under its route even when the
            // handler throws.
            req.route = std::move(match->route);
            (*match->handler)(req, res);
        } else if (m_static && m_static->Serve(req, res)) {
            // One label for all static files, so that their paths do not each become a series in
            // the metrics.
            req.route = "static";
        } else {
            res.status = 404;
        }
    } catch (const std::exception& e) {
        // Handlers answer every refusal themselves; what they throw comes from the store.
        m_metrics.CountStoreError();
        if (m_config.requestLog) {
            m_config.requestLog("error in " + req.method + " " + AccessLog::Printable(req.path) + ": " +
                                AccessLog::Printable(e.what()));
        }
        // Drops whatever the handler had already put in the response. The client reads only
        // "internal error", while the exception's text is kept in res.error.
        res = HttpResponse();
        HttpJson::Error(res, 500, "internal error");
        res.error = e.what();
    }
    // Errors that no handler worded (unknown routes, bad methods) get a JSON body too.
    if (res.status >= 400 && res.body.empty()) {
        // The empty body is the sign that nobody worded the error; a handler's own message is left
        // as it is.
        HttpJson::Error(res, res.status, DefaultMessage(res.status));
    }
    // Every answer, errors included, carries the CORS headers.
    m_cors.Decorate(req, res);
    return res;
}

HttpResponse ServerRuntime::Refuse(const HttpRequest& req, int status) const {
    HttpResponse res;
    HttpJson::Error(res, status, DefaultMessage(status));
    m_cors.Decorate(req, res);
    return res;
}

void ServerRuntime::Answered(const HttpRequest& req, const HttpResponse& res,
                             const HttpServer::Delivery& delivery) {
    // Converts the delivery time to seconds as a fraction, 250 ms to 0.25, the unit of the latency
    // buckets.
    m_metrics.CountRequest(req.method, req.route, res.status,
                           std::chrono::duration<double>(delivery.duration).count());
    // Method, path (no query) and status only: tokens and bodies stay out of the log.
    if (m_config.requestLog) {
        m_config.requestLog(req.method + " " + AccessLog::Printable(req.path) + " " + std::to_string(res.status));
    }
    if (m_config.accessLog) {
        m_config.accessLog(AccessLog::Line(req, res, delivery.bodyBytes, delivery.duration,
                                           std::chrono::system_clock::now()));
    }
}

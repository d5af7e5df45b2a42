#pragma once

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The routes of the service: a method and a path pattern per handler. A
// pattern is a path whose segments may be "{name}" (one non-empty segment)
// or, last, "{name*}" (the rest of the path, slashes included, maybe empty).
// A HEAD request is answered by the GET route.
class HttpRouter {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

    struct Match {
        const Handler* handler = nullptr;
        // The route's pattern, e.g. "/v1/db/{path*}".
        std::string route;
        HttpRequest::Pairs params;
    };

    void Get(const std::string& pattern, Handler handler) { Add("GET", pattern, std::move(handler)); }
    void Post(const std::string& pattern, Handler handler) { Add("POST", pattern, std::move(handler)); }
    void Put(const std::string& pattern, Handler handler) { Add("PUT", pattern, std::move(handler)); }
    void Options(const std::string& pattern, Handler handler) { Add("OPTIONS", pattern, std::move(handler)); }
    void Add(const std::string& method, const std::string& pattern, Handler handler);

    // The first route, in the order they were added, whose method and pattern fit.
    std::optional<Match> Find(const std::string& method, const std::string& path) const;
    // The patterns of every route, once each, in the order they were added.
    std::vector<std::string> Patterns() const;

private:
    struct Route {
        std::string method;
        std::string pattern;
        std::vector<std::string> segments;
        Handler handler;
    };

    static bool Fits(const Route& route, const std::string& path, HttpRequest::Pairs& params);

    std::vector<Route> m_routes;
};

#pragma once

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Which other origins' pages may call the service from a browser. An allowed
// origin gets the CORS headers that let the browser hand it the answers; any
// other origin gets none, so the browser keeps the answers from its page. No
// wildcard and no cookies: access rights travel in the Bearer token only.
class CorsPolicy {
public:
    static constexpr const char* kAllowedMethods = "GET, POST, PUT";
    static constexpr const char* kAllowedHeaders = "Authorization, Content-Type";
    static constexpr int kPreflightSeconds = 600;

    // Throws std::runtime_error naming the first entry that is no origin.
    explicit CorsPolicy(const std::vector<std::string>& origins);

    // `text` as a browser writes it in an Origin header: scheme://host[:port],
    // scheme http or https, lower case, no default port, no path. None, with
    // the reason in `problem`, when it is not one.
    static std::optional<std::string> Normalize(const std::string& text, std::string& problem);

    bool Allows(const std::string& origin) const { return m_origins.count(origin) > 0; }
    // Adds Access-Control-Allow-Origin for an allowed Origin, and Vary: Origin
    // whenever origins are listed, to any answer.
    void Decorate(const HttpRequest& req, HttpResponse& res) const;
    // Answers OPTIONS: 204 with the preflight headers for an allowed origin,
    // 403 for any other origin, a plain 204 with Allow without one.
    void Preflight(const HttpRequest& req, HttpResponse& res) const;

private:
    std::set<std::string> m_origins;
};

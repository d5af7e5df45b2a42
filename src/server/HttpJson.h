#pragma once

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/ServerMetrics.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// JSON in and out of the route handlers; every error is {"error": "..."}.
class HttpJson {
public:
    static void Reply(HttpResponse& res, int status, const nlohmann::ordered_json& body);
    // `json` is already JSON text (a stored node).
    static void ReplyRaw(HttpResponse& res, int status, const std::string& json);
    static void Error(HttpResponse& res, int status, const std::string& message);
    // 429 with Retry-After for a request a throttle refused: the client may
    // try again in `waitSeconds` (rounded up to whole seconds). Counted in `metrics` by route.
    static void Throttled(const HttpRequest& req, HttpResponse& res, double waitSeconds, ServerMetrics& metrics);
    // The request body as JSON; none after answering 400 when it does not parse.
    static std::optional<nlohmann::json> Body(const HttpRequest& req, HttpResponse& res);
    // The member `key` of `body` when it is a string; none after answering 400 otherwise.
    static std::optional<std::string> StringMember(const nlohmann::json& body, const char* key,
                                                   HttpResponse& res);
};

#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// JSON in and out of the route handlers; every error is {"error": "..."}.
class HttpJson {
public:
    static void Reply(httplib::Response& res, int status, const nlohmann::ordered_json& body);
    // `json` is already JSON text (a stored node).
    static void ReplyRaw(httplib::Response& res, int status, const std::string& json);
    static void Error(httplib::Response& res, int status, const std::string& message);
    // 429 with Retry-After: the client may try again in `waitSeconds` (rounded up to whole seconds).
    static void Throttled(httplib::Response& res, double waitSeconds);
    // The request body as JSON; none after answering 400 when it does not parse.
    static std::optional<nlohmann::json> Body(const httplib::Request& req, httplib::Response& res);
    // The member `key` of `body` when it is a string; none after answering 400 otherwise.
    static std::optional<std::string> StringMember(const nlohmann::json& body, const char* key,
                                                   httplib::Response& res);
};

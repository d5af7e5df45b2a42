/*
 * Turns JSON values into responses and request bodies into JSON. The readers, Body and
 * StringMember, write the 400 answer themselves when they return nothing, so a caller has just to
 * return.
 */
#include "server/HttpJson.h"

#include "engine/JsonText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kJson = "application/json";

}  // namespace

void HttpJson::Reply(HttpResponse& res, int status, const nlohmann::ordered_json& body) {
    // dump throws on a string that is not valid UTF-8, so `body` must hold valid text; Error is
    // the lenient way out.
    ReplyRaw(res, status, body.dump());
}

void HttpJson::ReplyRaw(HttpResponse& res, int status, const std::string& json) {
    res.status = status;
    res.SetBody(json, kJson);
}

void HttpJson::Error(HttpResponse& res, int status, const std::string& message) {
    // Replacing bad bytes keeps an error that quotes broken input from failing itself.
    const nlohmann::ordered_json body = {{"error", message}};
    ReplyRaw(res, status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void HttpJson::Throttled(const HttpRequest& req, HttpResponse& res, double waitSeconds, ServerMetrics& metrics) {
    metrics.CountThrottled(req.route);
    // Rounding up keeps a client from returning too early: 2.1 becomes 3, and 0.3 or 0 becomes 1,
    // so Retry-After is never 0.
    const auto seconds = static_cast<long long>(std::max(1.0, std::ceil(waitSeconds)));
    res.SetHeader("Retry-After", std::to_string(seconds));
    Error(res, 429, "too many requests: try again in " + std::to_string(seconds) + " s");
}

std::optional<nlohmann::json> HttpJson::Body(const HttpRequest& req, HttpResponse& res) {
    std::string error;
    auto body = JsonText::Parse(req.body, error);
    if (body.is_discarded()) {
        Error(res, 400, "the request body is not usable JSON: " + error);
        return std::nullopt;
    }
    return body;
}

std::optional<std::string> HttpJson::StringMember(const nlohmann::json& body, const char* key,
                                                  HttpResponse& res) {
    // The order matters: on a const value, operator[] with a missing key is undefined, so contains
    // has to come first.
    if (!body.is_object() || !body.contains(key) || !body[key].is_string()) {
        Error(res, 400, std::string("the request body needs the string \"") + key + "\"");
        return std::nullopt;
    }
    return body[key].get<std::string>();
}

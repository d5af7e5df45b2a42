#pragma once

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"

#include <chrono>
#include <string>

// One JSON line per answered request: {"time", "client", "method", "route",
// "path", "status", "bytes", "duration_ms"} and, for a failure inside the
// server, "error". The path has no query, and no header or body is ever
// written, so tokens and passwords stay out of the log.
class AccessLog {
public:
    static std::string Line(const HttpRequest& req, const HttpResponse& res, std::size_t bodyBytes,
                            std::chrono::steady_clock::duration duration, std::chrono::system_clock::time_point at);
    // `text` with control and non-ASCII bytes as %XX, so that a request cannot forge log lines.
    static std::string Printable(const std::string& text);
};

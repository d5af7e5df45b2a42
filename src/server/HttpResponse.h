#pragma once

#include "server/HttpHeaders.h"

#include <string>
#include <string_view>

// One answer as the routes write it; the HTTP layer adds the framing
// (Content-Length, Connection).
struct HttpResponse {
    int status = 200;
    HttpHeaders headers;
    std::string body;
    // Why the server failed to answer (a 500), for the log only; never sent.
    std::string error;

    void SetHeader(std::string_view name, std::string_view value) { headers.Set(name, value); }
    void SetBody(std::string text, std::string_view contentType) {
        body = std::move(text);
        headers.Set("Content-Type", contentType);
    }
};

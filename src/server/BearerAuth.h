#pragma once

#include "server/TokenSigner.h"

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"

#include <optional>
#include <string>

// The signed-in player of a request, from "Authorization: Bearer <token>".
class BearerAuth {
public:
    // The uid of a valid access token; none after answering 401 when the
    // header is missing, malformed, forged or expired.
    static std::optional<std::string> Require(const HttpRequest& req, HttpResponse& res,
                                              const TokenSigner& tokens);
    // Like Require, but a request without the header is answered with "" (anonymous).
    static std::optional<std::string> Optional(const HttpRequest& req, HttpResponse& res,
                                               const TokenSigner& tokens);
};

#pragma once

#include "server/TokenSigner.h"

#include <httplib.h>

#include <optional>
#include <string>

// The signed-in player of a request, from "Authorization: Bearer <token>".
class BearerAuth {
public:
    // The uid of a valid access token; none after answering 401 when the
    // header is missing, malformed, forged or expired.
    static std::optional<std::string> Require(const httplib::Request& req, httplib::Response& res,
                                              const TokenSigner& tokens);
    // Like Require, but a request without the header is answered with "" (anonymous).
    static std::optional<std::string> Optional(const httplib::Request& req, httplib::Response& res,
                                               const TokenSigner& tokens);
};

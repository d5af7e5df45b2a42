/*
 * Turns a request's Authorization header into a uid, or writes the 401 itself and returns none, so
 * a caller that gets none must stop without answering again. Optional differs from Require only
 * when the header is absent; a header that is present but bad is still refused.
 */
#include "server/BearerAuth.h"

#include "server/HttpJson.h"

namespace {

constexpr const char* kPrefix = "Bearer ";

}  // namespace

std::optional<std::string> BearerAuth::Require(const HttpRequest& req, HttpResponse& res,
                                               const TokenSigner& tokens) {
    if (!req.HasHeader("Authorization")) {
        res.SetHeader("WWW-Authenticate", "Bearer");
        HttpJson::Error(res, 401, "this request needs a signed-in player (Authorization: Bearer <token>)");
        return std::nullopt;
    }
    const std::string header = req.Header("Authorization");
    const std::string_view prefix = kPrefix;
    std::optional<std::string> uid;
    // The match is exact, so "bearer x" leaves uid empty and gets the same 401 as a token that
    // fails Verify.
    if (header.starts_with(prefix)) {
        uid = tokens.Verify(header.substr(prefix.size()), TokenSigner::kAccess, TokenSigner::Now());
    }
    if (!uid) {
        res.SetHeader("WWW-Authenticate", "Bearer error=\"invalid_token\"");
        HttpJson::Error(res, 401, "the token is not valid or has expired");
    }
    return uid;
}

std::optional<std::string> BearerAuth::Optional(const HttpRequest& req, HttpResponse& res,
                                                const TokenSigner& tokens) {
    if (!req.HasHeader("Authorization")) {
        return std::string();
    }
    return Require(req, res, tokens);
}

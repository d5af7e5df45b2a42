#include "server/AuthRoutes.h"

#include "server/DisplayName.h"
#include "server/HttpJson.h"
#include "server/RandomId.h"

#include <memory>
#include <mutex>

namespace {

using json = nlohmann::ordered_json;

// A new session of `uid`: an access token and a refresh token, the refresh
// token stored only as its hash.
json NewSession(ApiContext& context, const std::string& uid, bool withProfile) {
    // Read once, so that both tokens' lifetimes count from the same instant.
    const std::int64_t now = TokenSigner::Now();
    const std::string refresh = RandomId::Hex(32);
    // The plain refresh token leaves only in the reply; later requests are matched by hashing what
    // the client sends in the same way.
    context.store.AddRefreshToken(RandomId::Sha256Hex(refresh), uid, now + context.config.refreshTokenSeconds);
    json session = {{"uid", uid},
                    {"token", context.tokens.Sign(TokenSigner::kAccess, uid, now + context.config.tokenSeconds)},
                    {"refresh_token", refresh},
                    {"expires_in", context.config.tokenSeconds}};
    if (withProfile) {
        const auto account = context.store.FindAccountByUid(uid);
        // A uid without an account, such as an anonymous player refreshing a session, gets an
        // empty name instead of an error.
        session["display_name"] = account ? account->name : "";
        session["email"] = "";
    }
    return session;
}

// The name and password of an account request; none after answering 400.
std::optional<std::pair<std::string, std::string>> Credentials(const HttpRequest& req, HttpResponse& res) {
    const auto body = HttpJson::Body(req, res);
    if (!body) {
        return std::nullopt;
    }
    const auto name = HttpJson::StringMember(*body, "name", res);
    const auto password = name ? HttpJson::StringMember(*body, "password", res) : std::nullopt;
    if (!password) {
        return std::nullopt;
    }
    return std::make_pair(*name, *password);
}

// Signed with the id kind, which the credential route asks for, so it cannot stand in for an
// access token.
std::string IdToken(ApiContext& context, const std::string& uid) {
    return context.tokens.Sign(TokenSigner::kId, uid, TokenSigner::Now() + context.config.idTokenSeconds);
}

}  // namespace

void AuthRoutes::Register(HttpRouter& router, ApiContext& context) {
    router.Post("/v1/auth/anonymous", [&context](const HttpRequest& req, HttpResponse& res) {
        if (const double wait = context.throttles.Anonymous(req.clientAddress); wait > 0.0) {
            return HttpJson::Throttled(req, res, wait, context.metrics);
        }
        HttpJson::Reply(res, 200, NewSession(context, RandomId::Hex(16), false));
    });

    router.Post("/v1/accounts", [&context](const HttpRequest& req, HttpResponse& res) {
        const auto credentials = Credentials(req, res);
        if (!credentials) {
            return;
        }
        const auto& [given, password] = *credentials;
        std::string error;
        const auto name = DisplayName::Normalize(given, false, error);
        if (!name) {
            return HttpJson::Error(res, 400, error);
        }
        if (password.size() < kMinPasswordBytes || password.size() > kMaxPasswordBytes) {
            return HttpJson::Error(res, 400, "a password has 8 to 1024 bytes");
        }
        if (const double wait = context.throttles.NewAccount(req.clientAddress); wait > 0.0) {
            return HttpJson::Throttled(req, res, wait, context.metrics);
        }
        if (context.store.FindAccountByName(*name)) {
            return HttpJson::Error(res, 409, "that name is taken");
        }
        const StoredAccount account{RandomId::Hex(16), *name, context.passwords.Hash(password)};
        // Two registrations of one name may both pass the look-up; the store keeps only one.
        if (!context.store.CreateAccount(account)) {
            return HttpJson::Error(res, 409, "that name is taken");
        }
        HttpJson::Reply(res, 201, {{"id_token", IdToken(context, account.uid)}});
    });

    // An unknown name is checked against a stand-in hash, so the answer takes
    // as long as for a known name and does not tell which names exist.
    auto standIn = std::make_shared<std::pair<std::once_flag, std::string>>();
    router.Post("/v1/accounts/signin", [&context, standIn](const HttpRequest& req, HttpResponse& res) {
        const auto credentials = Credentials(req, res);
        if (!credentials) {
            return;
        }
        // Names are kept in NFC; one kept before names were checked is still found as it was given.
        std::string error;
        const std::string name = DisplayName::Normalize(credentials->first, false, error).value_or(credentials->first);
        // Refused before the slow hash, so guessing costs the service nothing.
        if (const double wait = context.throttles.SignIn(req.clientAddress, name); wait > 0.0) {
            return HttpJson::Throttled(req, res, wait, context.metrics);
        }
        const auto account = context.store.FindAccountByName(name);
        if (!account) {
            std::call_once(standIn->first, [&] { standIn->second = context.passwords.Hash("not an account"); });
            context.passwords.Verify(standIn->second, credentials->second);
            context.throttles.SignInFailed(name);
            return HttpJson::Error(res, 401, "wrong name or password");
        }
        if (!context.passwords.Verify(account->passwordHash, credentials->second)) {
            context.throttles.SignInFailed(name);
            return HttpJson::Error(res, 401, "wrong name or password");
        }
        context.throttles.SignInSucceeded(name);
        HttpJson::Reply(res, 200, {{"id_token", IdToken(context, account->uid)}});
    });

    router.Post("/v1/auth/credential", [&context](const HttpRequest& req, HttpResponse& res) {
        const auto body = HttpJson::Body(req, res);
        const auto token = body ? HttpJson::StringMember(*body, "id_token", res) : std::nullopt;
        if (!token) {
            return;
        }
        const auto uid = context.tokens.Verify(*token, TokenSigner::kId, TokenSigner::Now());
        if (!uid || !context.store.FindAccountByUid(*uid)) {
            return HttpJson::Error(res, 401, "the id token is not valid or has expired");
        }
        // An id token may be exchanged again until it expires; each exchange stores a refresh token.
        if (const double wait = context.throttles.Write(*uid); wait > 0.0) {
            return HttpJson::Throttled(req, res, wait, context.metrics);
        }
        HttpJson::Reply(res, 200, NewSession(context, *uid, true));
    });

    router.Post("/v1/auth/refresh", [&context](const HttpRequest& req, HttpResponse& res) {
        const auto body = HttpJson::Body(req, res);
        const auto token = body ? HttpJson::StringMember(*body, "refresh_token", res) : std::nullopt;
        if (!token) {
            return;
        }
        // A refresh token is used once: it is replaced by the new session's.
        const auto uid = context.store.TakeRefreshToken(RandomId::Sha256Hex(*token), TokenSigner::Now());
        if (!uid) {
            return HttpJson::Error(res, 401, "the refresh token is not valid or has expired");
        }
        HttpJson::Reply(res, 200, NewSession(context, *uid, true));
    });

    router.Post("/v1/auth/signout", [&context](const HttpRequest& req, HttpResponse& res) {
        const auto body = HttpJson::Body(req, res);
        const auto token = body ? HttpJson::StringMember(*body, "refresh_token", res) : std::nullopt;
        if (!token) {
            return;
        }
        context.store.TakeRefreshToken(RandomId::Sha256Hex(*token), TokenSigner::Now());
        res.status = 204;
    });
}

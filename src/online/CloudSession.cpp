/*
 * Signs users in, renews their tokens and sends requests in their name, as coroutines over
 * CloudHttp. SendAsUser calls Renew when the user has no token or the server answers 401. Renew
 * changes the shared CloudUser, so other holders of that user see the new tokens too. Failed
 * exchanges reach the awaiting task as exceptions.
 */
#include "online/CloudSession.h"

#include "engine/JsonText.h"
#include "online/CloudUser.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::json ParseObject(const HttpAnswer& answer) {
    auto json = JsonText::Parse(answer.body);
    // Each contains test precedes its lookup because operator[] on a non-const object would insert
    // a missing key as null.
    if (!json.is_object() || !json.contains("uid") || !json["uid"].is_string() || !json.contains("token") ||
        !json["token"].is_string()) {
        throw CloudError("the authentication service answered without a user");
    }
    return json;
}

std::string Text(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

CloudTask<std::shared_ptr<CloudUser>> CloudSession::SignIn(std::string route, std::string body) {
    const auto json = ParseObject(co_await CloudHttp::Expect2xx("POST", route, body));
    co_return std::make_shared<CloudUser>(Text(json, "uid"), Text(json, "display_name"), Text(json, "email"),
                                       Text(json, "refresh_token"), Text(json, "token"));
}

CloudTask<void> CloudSession::Renew(std::shared_ptr<CloudUser> user, RenewedDelegate renewed) {
    const nlohmann::json body = {{"refresh_token", user->RefreshToken()}};
    const auto json = ParseObject(co_await CloudHttp::Expect2xx("POST", "/v1/auth/refresh", body.dump()));
    // Checked before SetTokens, so another account's tokens never end up in this user.
    if (Text(json, "uid") != user->UserId()) {
        throw CloudError("the refresh credential belongs to another user");
    }
    user->SetTokens(Text(json, "token"), Text(json, "refresh_token"));
    // The delegate runs after SetTokens because it is handed the user and would otherwise read the
    // old tokens.
    if (renewed) {
        renewed(*user);
    }
}

CloudTask<HttpAnswer> CloudSession::SendAsUser(std::shared_ptr<CloudUser> user, std::string method,
                                               std::string path, std::string body, RenewedDelegate renewed) {
    if (user->Token().empty()) {
        co_await Renew(user, renewed);
    }
    HttpAnswer answer = co_await CloudHttp::Send(method, path, body, user->Token());
    // There is one retry: a second 401 goes back to the caller as the answer. Token() is read
    // again because Renew has replaced it.
    if (answer.status == 401) {
        co_await Renew(user, renewed);
        answer = co_await CloudHttp::Send(method, path, body, user->Token());
    }
    co_return answer;
}

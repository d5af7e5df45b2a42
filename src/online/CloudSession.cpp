#include "online/CloudSession.h"

#include "online/CloudUser.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::json ParseObject(const HttpAnswer& answer) {
    auto json = nlohmann::json::parse(answer.body, nullptr, false);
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

std::shared_ptr<CloudUser> CloudSession::SignIn(const std::string& route, const std::string& body) {
    const auto json = ParseObject(CloudHttp::Expect2xx("POST", route, body));
    return std::make_shared<CloudUser>(Text(json, "uid"), Text(json, "display_name"), Text(json, "email"),
                                       Text(json, "refresh_token"), Text(json, "token"));
}

void CloudSession::Renew(CloudUser& user, const RenewedDelegate& renewed) {
    const nlohmann::json body = {{"refresh_token", user.RefreshToken()}};
    const auto json = ParseObject(CloudHttp::Expect2xx("POST", "/v1/auth/refresh", body.dump()));
    if (Text(json, "uid") != user.UserId()) {
        throw CloudError("the refresh credential belongs to another user");
    }
    user.SetTokens(Text(json, "token"), Text(json, "refresh_token"));
    if (renewed) {
        renewed(user);
    }
}

HttpAnswer CloudSession::SendAsUser(CloudUser& user, const std::string& method, const std::string& path,
                                    const std::string& body, const RenewedDelegate& renewed) {
    if (user.Token().empty()) {
        Renew(user, renewed);
    }
    HttpAnswer answer = CloudHttp::Send(method, path, body, user.Token());
    if (answer.status == 401) {
        Renew(user, renewed);
        answer = CloudHttp::Send(method, path, body, user.Token());
    }
    return answer;
}

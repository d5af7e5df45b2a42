#include "online/AccountSignInProvider.h"

#include "online/CloudHttp.h"

#include <nlohmann/json.hpp>


namespace {

std::optional<AccountSignInProvider::Configuration>& StoredConfiguration() {
    static std::optional<AccountSignInProvider::Configuration> configuration;
    return configuration;
}

IAccountPrompt*& StoredPrompt() {
    static IAccountPrompt* prompt = nullptr;
    return prompt;
}

}  // namespace

const std::optional<AccountSignInProvider::Configuration>& AccountSignInProvider::GetConfiguration() {
    return StoredConfiguration();
}

void AccountSignInProvider::SetConfiguration(Configuration configuration) {
    if (!StoredConfiguration()) {
        StoredConfiguration() = std::move(configuration);
    }
}

void AccountSignInProvider::SetPrompt(IAccountPrompt* prompt) { StoredPrompt() = prompt; }
IAccountPrompt* AccountSignInProvider::Prompt() { return StoredPrompt(); }

PendingRequest<AccountSignInProvider::SignedInAccount> AccountSignInProvider::SignInAsync() {
    using Request = PendingRequest<SignedInAccount>;
    IAccountPrompt* prompt = Prompt();
    if (!prompt) {
        return Request::Failed("no screen can ask for an account");
    }
    Request::Source source;
    prompt->AskForAccount([source](std::optional<AccountAnswer> answer) {
        if (!answer) {
            source.SetCanceled();
            return;
        }
        Request::RunInto(source, [answer = *answer]() -> CloudTask<SignedInAccount> {
            const nlohmann::json body = {{"name", answer.name}, {"password", answer.password}};
            const HttpAnswer reply = co_await CloudHttp::Expect2xx(
                "POST", answer.create ? "/v1/accounts" : "/v1/accounts/signin", body.dump());
            const auto json = nlohmann::json::parse(reply.body, nullptr, false);
            if (!json.is_object() || !json.contains("id_token") || !json["id_token"].is_string()) {
                throw CloudError("the account service answered without an id token");
            }
            co_return SignedInAccount{answer.name, json["id_token"].get<std::string>()};
        });
    });
    return source.Request();
}

#include "online/AccountSignInProvider.h"

#include "engine/JsonText.h"
#include "online/CloudHttp.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>

namespace {

std::optional<AccountSignInProvider::Configuration>& StoredConfiguration() {
    static std::optional<AccountSignInProvider::Configuration> configuration;
    return configuration;
}

// The verdict behind an account request's HTTP status.
eAccountOutcome OutcomeOf(int status) {
    switch (status) {
        case 400: return eAccountOutcome::InvalidInput;
        case 401: return eAccountOutcome::WrongPassword;
        case 409: return eAccountOutcome::NameTaken;
        default: return eAccountOutcome::Failed;
    }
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

// The pointer is kept without ownership, so a prompt that goes away has to be replaced here, by
// nullptr if there is no other.
void AccountSignInProvider::SetPrompt(IAccountPrompt* prompt) { StoredPrompt() = prompt; }
IAccountPrompt* AccountSignInProvider::Prompt() { return StoredPrompt(); }

PendingRequest<AccountSignInProvider::SignedInAccount> AccountSignInProvider::SignInAsync() {
    using Request = PendingRequest<SignedInAccount>;
    IAccountPrompt* prompt = Prompt();
    if (!prompt) {
        return Request::Failed("no screen can ask for an account");
    }
    // The player may cancel while a try is under way; whichever ends the
    // request first decides it.
    struct Shared {
        Request::Source source;
        std::atomic<bool> settled{false};
    };
    auto shared = std::make_shared<Shared>();
    prompt->AskForAccount([shared](std::optional<AccountAnswer> answer) {
        if (!answer) {
            if (!shared->settled.exchange(true)) {
                shared->source.SetCanceled();
            }
            return PendingRequest<eAccountOutcome>::Failed("cancelled");
        }
        return PendingRequest<eAccountOutcome>::Run([shared, answer = *answer]() -> CloudTask<eAccountOutcome> {
            const nlohmann::json body = {{"name", answer.name}, {"password", answer.password}};
            HttpAnswer reply;
            int refusal = -1;
            try {
                reply = co_await CloudHttp::Expect2xx("POST", answer.create ? "/v1/accounts" : "/v1/accounts/signin",
                                                      body.dump());
            } catch (const CloudError& error) {
                refusal = error.Status();
            }
            if (refusal >= 0) {
                co_return OutcomeOf(refusal);
            }
            const auto json = JsonText::Parse(reply.body);
            if (!json.is_object() || !json.contains("id_token") || !json["id_token"].is_string()) {
                co_return eAccountOutcome::Failed;
            }
            if (!shared->settled.exchange(true)) {
                shared->source.SetResult(SignedInAccount{answer.name, json["id_token"].get<std::string>()});
            }
            co_return eAccountOutcome::SignedIn;
        });
    });
    return shared->source.Request();
}

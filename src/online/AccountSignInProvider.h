#pragma once

#include "online/IAccountPrompt.h"
#include "online/PendingRequest.h"

#include <optional>
#include <string>

// The platform-account sign-in: the player names an account of the hosted
// service (or creates one) in a dialog, and the service answers with an id
// token that the authentication service then takes as a credential.
class AccountSignInProvider {
public:
    struct Configuration {
        bool requestIdToken = false;
        std::string webClientId;
    };
    struct SignedInAccount {
        std::string name;
        std::string idToken;
    };

    // The process-wide configuration; set only when none is set yet.
    static const std::optional<Configuration>& GetConfiguration();
    static void SetConfiguration(Configuration configuration);

    // The dialog that asks for the account; none while no screen offers one.
    static void SetPrompt(IAccountPrompt* prompt);
    static IAccountPrompt* Prompt();

    // Asks the player, then signs in to (or creates) the account on a worker
    // thread. A cancelled dialog cancels the request; a refused try (a wrong
    // password, a taken name) leaves the question open for another.
    static PendingRequest<SignedInAccount> SignInAsync();
};

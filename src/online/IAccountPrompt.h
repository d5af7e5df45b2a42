#pragma once

#include "online/PendingRequest.h"

#include <functional>
#include <optional>
#include <string>

// What the player typed into the account dialog.
struct AccountAnswer {
    std::string name;
    std::string password;
    bool create = false;  // make a new account instead of signing in to one
};

// How one try at an account ended. Every outcome but SignedIn leaves the
// question open, so the player can correct the answer or cancel.
enum class eAccountOutcome {
    SignedIn = 0,
    WrongPassword = 1,  // no account with that name and password
    NameTaken = 2,      // a new account's name is in use
    InvalidInput = 3,   // the service refused the name or password as such
    Failed = 4,         // no answer, or an answer that was no verdict
};

// The screen that asks the player for an account (the splash screen's dialog).
class IAccountPrompt {
public:
    // Takes one try (or none: the player cancelled) and gives back its
    // outcome, which completes in the background; called once per try.
    using AnswerDelegate = std::function<PendingRequest<eAccountOutcome>(std::optional<AccountAnswer>)>;

    virtual ~IAccountPrompt() = default;
    // Shows the question; it stays open until a try signs in or the player cancels.
    virtual void AskForAccount(AnswerDelegate answer) = 0;
};

#pragma once

#include <functional>
#include <optional>
#include <string>

// What the player typed into the account dialog.
struct AccountAnswer {
    std::string name;
    std::string password;
    bool create = false;  // make a new account instead of signing in to one
};

// The screen that asks the player for an account (the splash screen's dialog).
class IAccountPrompt {
public:
    using AnswerDelegate = std::function<void(std::optional<AccountAnswer>)>;

    virtual ~IAccountPrompt() = default;
    // Shows the question; `answer` gets the account, or none when the player cancelled.
    virtual void AskForAccount(AnswerDelegate answer) = 0;
};

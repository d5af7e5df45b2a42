/*
 * Asks for a name and password and carries each try through to its result. OnCreate hides the
 * dialog and registers it as the sign-in prompt; AskForAccount stores the caller's callback and
 * shows it. Answer hands the typed account to that callback and keeps the pending request it
 * returns, which OnUpdate polls until it ends. A refusal goes back to the fields with the callback
 * still held, while success, cancelling or destruction lets go of it.
 */
#include "scenes/AccountDialog.h"

#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "online/AccountSignInProvider.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

namespace {

// Failed leaves the switch for the last return, which also serves a value outside the enumerators.
const char* MessageKey(eAccountOutcome outcome) {
    switch (outcome) {
        case eAccountOutcome::SignedIn: return "";
        case eAccountOutcome::WrongPassword: return "login_account_wrong";
        case eAccountOutcome::NameTaken: return "login_account_taken";
        case eAccountOutcome::InvalidInput: return "login_account_invalid";
        case eAccountOutcome::Failed: break;
    }
    return "login_account_failed";
}

void SetPlaceholder(InputField* field, const char* key) {
    if (field && field->placeholder) {
        if (auto* text = field->placeholder->GetComponent<Text>()) {
            text->text = GVar::Texts().Find(key);
        }
    }
}

}  // namespace

void AccountDialog::OnCreate() {
    m_name = SceneObjectUtil::FindComponentInChildren<InputField>(this, "Name");
    m_password = SceneObjectUtil::FindComponentInChildren<InputField>(this, "Password");
    m_title = SceneObjectUtil::FindComponentInChildren<Text>(this, "Title");
    m_message = SceneObjectUtil::FindComponentInChildren<Text>(this, "Message");
    // Finds a button by name and wires its click sound and handler; a button missing from the
    // layout gives null, which the later uses check for.
    const auto bind = [this](const char* name, void (AccountDialog::*handler)()) {
        auto* button = SceneObjectUtil::FindComponentInChildren<Button>(this, name);
        if (button) {
            button->onClick.Add([this, handler] {
                GVar::Sound().PlayClick(false);
                (this->*handler)();
            });
        }
        return button;
    };
    m_signIn = bind("SignIn", &AccountDialog::OnSignIn);
    m_create = bind("Create", &AccountDialog::OnCreateAccount);
    m_cancel = bind("Cancel", &AccountDialog::OnCancel);
    // Enter in the name goes on to the password; Enter in the password signs in.
    if (m_name && m_password) {
        m_name->onSubmit.Add([this](const std::string&) { m_password->Focus(); });
        m_password->onSubmit.Add([this](const std::string&) { OnSignIn(); });
    }
    AccountSignInProvider::SetPrompt(this);
    UIUtil::SetVisible(Object(), false);
}

void AccountDialog::OnDestroy() {
    // Another dialog may have registered itself since, and its registration must stay.
    if (AccountSignInProvider::Prompt() == this) {
        AccountSignInProvider::SetPrompt(nullptr);
    }
    // A question still open when the screen goes is a cancelled one.
    if (m_answer) {
        std::exchange(m_answer, nullptr)(std::nullopt);
    }
}

void AccountDialog::AskForAccount(AnswerDelegate answer) {
    // A new question starts without the previous try and with an empty password; the name keeps
    // what was typed last time.
    m_answer = std::move(answer);
    m_attempt.reset();
    RefreshTexts();
    ShowMessage("");
    if (m_password) {
        m_password->SetTextWithoutNotify("");
    }
    SetAnswersInteractable(true);
    UIUtil::SetVisible(Object(), true);
    if (m_name) {
        m_name->Focus();
    }
}

bool AccountDialog::IsOpen() const { return UIUtil::IsVisible(Object()); }

void AccountDialog::Answer(bool create) {
    // Enter in the password field gets here without passing the buttons, so disabling them is not
    // enough: the check of m_attempt is what stops a second try while one is pending.
    if (!m_answer || m_attempt || !m_name || !m_password) {
        return;
    }
    AccountAnswer account{m_name->GetText(), m_password->GetText(), create};
    if (account.name.empty() || account.password.empty()) {
        // The question stays open until both are filled in or it is cancelled.
        ShowMessage("login_account_empty");
        return;
    }
    m_name->Blur();
    m_password->Blur();
    SetAnswersInteractable(false);
    ShowMessage("login_account_wait");
    // The callback is called but not given up, so after a refusal the same question can be tried
    // again.
    m_attempt = m_answer(std::move(account));
}

void AccountDialog::OnUpdate() {
    if (!m_attempt || m_attempt->IsPending()) {
        return;
    }
    // Result is read only after a successful completion; a request that ended in another way
    // counts as Failed.
    const eAccountOutcome outcome =
        m_attempt->IsCompletedSuccessfully() ? m_attempt->Result() : eAccountOutcome::Failed;
    // Cleared before the outcome is handled, so IsTrying is false and Answer accepts the next try
    // as soon as the buttons come back.
    m_attempt.reset();
    OnAttemptEnded(outcome);
}

void AccountDialog::OnAttemptEnded(eAccountOutcome outcome) {
    if (outcome == eAccountOutcome::SignedIn) {
        // The caller learns of the success through the request itself. Dropping the callback keeps
        // OnDestroy from reporting this question as cancelled later.
        m_answer = nullptr;
        Close();
        return;
    }
    // Both fields stay as typed, so the player corrects one and tries again.
    SetAnswersInteractable(true);
    ShowMessage(MessageKey(outcome));
    // The focus goes to the field most likely to need correcting: the name when it is taken,
    // otherwise the password.
    if (outcome == eAccountOutcome::NameTaken && m_name) {
        m_name->Focus();
    } else if (m_password) {
        m_password->Focus();
    }
}

void AccountDialog::OnCancel() {
    // The callback is taken out first and called last. By then the dialog is closed and holds no
    // question, so a callback that asks again at once opens a fresh one that nothing here closes.
    const AnswerDelegate answer = std::exchange(m_answer, nullptr);
    m_attempt.reset();
    Close();
    if (answer) {
        answer(std::nullopt);
    }
}

void AccountDialog::ShowMessage(const char* key) {
    if (m_message) {
        // An empty key clears the line without a text lookup.
        m_message->text = *key ? GVar::Texts().Find(key) : std::string();
    }
}

// Runs at each opening, so a language changed since the last one shows.
void AccountDialog::RefreshTexts() {
    if (m_title) {
        m_title->text = GVar::Texts().Find("login_account_title");
    }
    SetPlaceholder(m_name, "login_account_name");
    SetPlaceholder(m_password, "login_account_password");
    const std::pair<Button*, const char*> labels[] = {
        {m_signIn, "login_account_signin"}, {m_create, "login_account_create"}, {m_cancel, "login_account_cancel"}};
    for (const auto& [button, key] : labels) {
        if (button) {
            UIUtil::SetText(*button, GVar::Texts().Find(key));
        }
    }
}

void AccountDialog::SetAnswersInteractable(bool on) {
    // Cancel stays usable: a try that hangs can always be given up.
    for (Button* button : {m_signIn, m_create}) {
        if (button) {
            button->interactable = on;
        }
    }
}

// Wipes the password but leaves the name for the next opening.
void AccountDialog::Close() {
    if (m_name) {
        m_name->Blur();
    }
    if (m_password) {
        m_password->Blur();
        m_password->SetTextWithoutNotify("");
    }
    UIUtil::SetVisible(Object(), false);
}

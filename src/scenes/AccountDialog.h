#pragma once

#include "engine/Component.h"
#include "online/IAccountPrompt.h"

#include <optional>

class Button;
class InputField;
class Text;

// The splash screen's account question: a name and a password, then "sign
// in" to an existing account or "create" a new one; "cancel" gives up. It is
// the prompt of the platform-account sign-in while the splash screen lives.
// A try that the service refuses (a wrong password, a taken name) leaves the
// dialog open with the reason and both fields as they were.
class AccountDialog : public Component, public IAccountPrompt {
public:
    void AskForAccount(AnswerDelegate answer) override;

    bool IsOpen() const;
    // A try is on its way to the service; the answer buttons wait for it.
    bool IsTrying() const { return m_attempt.has_value(); }
    void OnSignIn() { Answer(false); }
    void OnCreateAccount() { Answer(true); }
    void OnCancel();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Answer(bool create);
    void OnAttemptEnded(eAccountOutcome outcome);
    void ShowMessage(const char* key);
    // The dialog's own texts in the current language.
    void RefreshTexts();
    void SetAnswersInteractable(bool on);
    void Close();

    InputField* m_name = nullptr;
    InputField* m_password = nullptr;
    Text* m_title = nullptr;
    Text* m_message = nullptr;
    Button* m_signIn = nullptr;
    Button* m_create = nullptr;
    Button* m_cancel = nullptr;
    AnswerDelegate m_answer;
    std::optional<PendingRequest<eAccountOutcome>> m_attempt;
};

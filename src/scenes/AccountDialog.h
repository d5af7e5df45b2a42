#pragma once

#include "engine/Component.h"
#include "online/IAccountPrompt.h"

class Button;
class InputField;
class Text;

// The splash screen's account question: a name and a password, then "sign
// in" to an existing account or "create" a new one; "cancel" gives up. It is
// the prompt of the platform-account sign-in while the splash screen lives.
class AccountDialog : public Component, public IAccountPrompt {
public:
    void AskForAccount(AnswerDelegate answer) override;

    bool IsOpen() const;
    void OnSignIn() { Answer(false); }
    void OnCreateAccount() { Answer(true); }
    void OnCancel();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Answer(bool create);
    void Close();

    InputField* m_name = nullptr;
    InputField* m_password = nullptr;
    Text* m_message = nullptr;
    AnswerDelegate m_answer;
};

#include "scenes/AccountDialog.h"

#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "online/AccountSignInProvider.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void AccountDialog::OnCreate() {
    m_name = SceneObjectUtil::FindComponentInChildren<InputField>(this, "Name");
    m_password = SceneObjectUtil::FindComponentInChildren<InputField>(this, "Password");
    m_message = SceneObjectUtil::FindComponentInChildren<Text>(this, "Message");
    const auto bind = [this](const char* name, void (AccountDialog::*handler)()) {
        if (auto* button = SceneObjectUtil::FindComponentInChildren<Button>(this, name)) {
            button->onClick.Add([this, handler] {
                GVar::Sound().PlayClick(false);
                (this->*handler)();
            });
        }
    };
    bind("SignIn", &AccountDialog::OnSignIn);
    bind("Create", &AccountDialog::OnCreateAccount);
    bind("Cancel", &AccountDialog::OnCancel);
    AccountSignInProvider::SetPrompt(this);
    UIUtil::SetVisible(Object(), false);
}

void AccountDialog::OnDestroy() {
    if (AccountSignInProvider::Prompt() == this) {
        AccountSignInProvider::SetPrompt(nullptr);
    }
    // A question still open when the screen goes is a cancelled one.
    if (m_answer) {
        std::exchange(m_answer, nullptr)(std::nullopt);
    }
}

void AccountDialog::AskForAccount(AnswerDelegate answer) {
    m_answer = std::move(answer);
    if (m_message) {
        m_message->text.clear();
    }
    if (m_password) {
        m_password->SetTextWithoutNotify("");
    }
    UIUtil::SetVisible(Object(), true);
    if (m_name) {
        m_name->Focus();
    }
}

bool AccountDialog::IsOpen() const { return UIUtil::IsVisible(Object()); }

void AccountDialog::Answer(bool create) {
    if (!m_answer || !m_name || !m_password) {
        return;
    }
    AccountAnswer account{m_name->GetText(), m_password->GetText(), create};
    if (account.name.empty() || account.password.empty()) {
        // The question stays open until both are filled in or it is cancelled.
        if (m_message) {
            m_message->text = GVar::Texts().Find("login_account_empty");
        }
        return;
    }
    const AnswerDelegate answer = std::exchange(m_answer, nullptr);
    Close();
    answer(std::move(account));
}

void AccountDialog::OnCancel() {
    const AnswerDelegate answer = std::exchange(m_answer, nullptr);
    Close();
    if (answer) {
        answer(std::nullopt);
    }
}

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

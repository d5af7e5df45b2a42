#pragma once

#include "scenes/SceneController.h"

#include <string>

class AccountDialog;
class Button;
class Text;

// The first screen: waits a little for the hosted services, then offers the
// account sign-in and playing without one. After an account sign-in it reads
// the player's record (or creates it) before the menu.
class SplashScene : public SceneController {
public:
    // Longest wait for the services before the choices appear.
    float WaitReadySec = 10.0f;

    void OnAccountClick();
    void OnAnonymousClick();

    Coroutine CoSignInAccount();
    Coroutine CoInitUserDB(std::string userID);
    Coroutine CoQuit();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnKeyEsc() override;

private:
    void SetChoicesInteractable(bool on);

    Button* m_account = nullptr;
    Button* m_anonymous = nullptr;
    Text* m_update = nullptr;
    AccountDialog* m_accountDialog = nullptr;
    float m_startTime = -1.0f;
    bool m_started = false;
};

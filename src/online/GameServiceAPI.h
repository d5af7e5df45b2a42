#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>

class GameServicePlatform;

// The game-services platform as the game sees it: signing the local player in
// and reporting achievements. The component on the root is PlayGame.
class GameServiceAPI : public Component {
public:
    using SignInDelegate = std::function<void(bool)>;

    GameServiceAPI();
    ~GameServiceAPI() override;

    // Initialises and activates the platform.
    virtual void Init();
    // Asks the platform to authenticate the local player; `callback` (may be
    // empty) gets the success flag when the platform answers.
    void SignIn(SignInDelegate callback);
    void SignOut();
    bool IsSigned() const;
    bool IsWorking() const { return m_working; }
    // The platform's local user name when signed in, else "".
    std::string UserName() const;

    // False when not signed in or `id` is ""; otherwise sends the progress
    // without waiting for an answer and answers true.
    bool ReportAchievement(const std::string& id, double percent);

protected:
    void OnUpdate() override;

private:
    std::unique_ptr<GameServicePlatform> m_platform;
    bool m_working = false;
};

#pragma once

#include "online/CredentialFile.h"
#include "online/PendingRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CloudUser;

// The game-services platform: a player identity of its own on the hosted
// service for this install (kept across launches in a private file) under
// which achievements are recorded.
class GameServicePlatform {
public:
    using AuthenticateDelegate = std::function<void(bool)>;

    // Reads the endpoint it will use; without one it cannot authenticate.
    void Activate();
    void SetDebugLog(bool on) { m_debugLog = on; }
    // Starts the local player's authentication; `answer` is called from Poll.
    void Authenticate(AuthenticateDelegate answer);
    // Main thread, once per frame: delivers the answer of a finished authentication.
    void Poll();
    bool IsAuthenticated() const { return m_user != nullptr; }
    // The platform's local user name; this platform's identities have none.
    std::string LocalUserName() const { return ""; }
    void SignOut();
    // Sends the progress without waiting for the answer.
    void ReportProgress(const std::string& id, double percent);

    static constexpr const char* kCredentialFile = "games_credential.json";

private:
    std::shared_ptr<CredentialFile> m_credentials;
    std::shared_ptr<CloudUser> m_user;
    std::optional<PendingRequest<std::shared_ptr<CloudUser>>> m_authenticating;
    AuthenticateDelegate m_answer;
    bool m_debugLog = true;
};

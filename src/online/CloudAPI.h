#pragma once

#include "engine/Component.h"
#include "online/DBReference.h"

#include <memory>
#include <optional>
#include <string>

class CloudAuth;
class CloudQueue;
class CloudUser;
class ICloudJob;

// Owner of the hosted-service handles and of the job queue every request
// goes through. Lives on the persistent root; reached as GVar::Cloud().
class CloudAPI : public Component {
public:
    // Handed to the platform-account sign-in provider.
    std::string WebClientID = "tapcrawl-game";

    std::shared_ptr<CloudAuth> Auth;
    std::shared_ptr<CloudUser> User;
    std::optional<DBReference> DB;

    // The queue on the same object, made with the first use.
    CloudQueue& Queue();
    // The signed-in user's id and display name, "" without one.
    std::string UserID() const;
    std::string UserName() const;

    // Queues the start-up jobs: dependency check, database, authentication.
    void Initialize();
    void SignInAccount();
    void SignInAnonymous();
    void SignOut();
    // The database reference is set.
    bool IsReady() const { return DB.has_value(); }

    void OnDBInitialized(ICloudJob& job);
    void OnAuthInitialized(ICloudJob& job);

protected:
    void OnUpdate() override;
    // Releases the handles; a stored sign-in is kept for the next launch.
    void OnDestroy() override;

private:
    CloudQueue* m_queue = nullptr;
};

#pragma once

#include "online/AccountSignInProvider.h"
#include "online/CloudAuth.h"
#include "online/CloudBaseJob.h"

#include <memory>
#include <optional>
#include <string>

// Signs in with a platform account: the account's id token becomes a
// credential of the authentication service.
class CloudJobSignInAccount : public CloudBaseJob {
public:
    CloudJobSignInAccount(std::shared_ptr<CloudAuth> auth, std::string webClientID);
    void Update() override;
    const char* Name() const override { return "CloudJobSignInAccount"; }

    std::shared_ptr<CloudUser> User;

protected:
    void StartImpl() override;

private:
    void Poll();

    std::shared_ptr<CloudAuth> m_auth;
    std::string m_webClientID;
    PendingRequest<AccountSignInProvider::SignedInAccount> m_task;
    std::optional<CloudAuth::UserRequest> m_authTask;
};

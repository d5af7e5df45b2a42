/*
 * Declares a sign-in job that shares ownership of the service, keeping it alive while the request
 * runs; a null service is accepted here and fails the start.
 */
#pragma once

#include "online/CloudAuth.h"
#include "online/CloudBaseJob.h"

#include <memory>

// Signs in to the authentication service without an account.
class CloudJobSignInAnonymous : public CloudBaseJob {
public:
    explicit CloudJobSignInAnonymous(std::shared_ptr<CloudAuth> auth) : m_auth(std::move(auth)) {}
    void Update() override;
    const char* Name() const override { return "CloudJobSignInAnonymous"; }

    std::shared_ptr<CloudUser> User;

protected:
    void StartImpl() override;

private:
    std::shared_ptr<CloudAuth> m_auth;
    CloudAuth::UserRequest m_task;
};

#pragma once

#include "engine/Delegate.h"
#include "online/CloudBaseJob.h"

#include <memory>

class CloudAuth;
class CloudUser;

// Takes the authentication service and the user it restored from an earlier launch, if any.
class CloudJobInitAuth : public CloudBaseJob {
public:
    void Update() override;
    const char* Name() const override { return "CloudJobInitAuth"; }

    std::shared_ptr<CloudAuth> Auth;
    std::shared_ptr<CloudUser> User;

protected:
    void StartImpl() override;

private:
    void RefreshAuth();
    void PrintUser() const;
    void OnAuthChanged();

    DelegateHandle m_listener = 0;
};

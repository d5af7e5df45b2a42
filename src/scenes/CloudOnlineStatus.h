#pragma once

#include "scenes/IOnlineStatus.h"

// What the screens show of the hosted services, read from the cloud client on the root.
class CloudOnlineStatus : public IOnlineStatus {
public:
    std::string GetDisplayName() const override;
    bool IsCloudReady() const override;
    bool IsSigned() const override;

    // The one instance the screens find as a world service.
    static CloudOnlineStatus& Instance();
};

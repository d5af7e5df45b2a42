#pragma once

#include <string>

// What the screens show of the hosted services: the player's display name and
// whether the cloud database and the game-services sign-in are up. The cloud
// client registers one as a world service; without one the screens show a
// signed-out player ("???", services down).
class IOnlineStatus {
public:
    virtual ~IOnlineStatus() = default;
    // The name for the welcome line and new records; "???" when there is none.
    virtual std::string GetDisplayName() const = 0;
    virtual bool IsCloudReady() const = 0;
    virtual bool IsSigned() const = 0;
};

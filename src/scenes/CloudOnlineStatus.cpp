/*
 * Answers the screens' questions about the online services by forwarding to the cloud and
 * game-services objects, keeping no state of its own.
 */
#include "scenes/CloudOnlineStatus.h"

#include "core/GVar.h"
#include "core/Singleton.h"
#include "online/CloudAPI.h"
#include "online/DBUser.h"
#include "online/PlayGame.h"

std::string CloudOnlineStatus::GetDisplayName() const { return DBUser::GetDisplayName(); }

// Singleton::Get() is tested first, so GVar::Cloud() is not reached while it answers null.
bool CloudOnlineStatus::IsCloudReady() const { return Singleton::Get() && GVar::Cloud().IsReady(); }

bool CloudOnlineStatus::IsSigned() const { return Singleton::Get() && GVar::GS().IsSigned(); }

CloudOnlineStatus& CloudOnlineStatus::Instance() {
    static CloudOnlineStatus status;
    return status;
}

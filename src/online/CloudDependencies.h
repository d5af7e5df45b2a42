#pragma once

#include "online/PendingRequest.h"

#include <string>

enum class eDependencyStatus { Available = 0, UnavailableMissing = 1, UnavailableOther = 2 };

// The client's dependency check: is a hosted service configured, and does it answer its health check.
class CloudDependencies {
public:
    static PendingRequest<eDependencyStatus> CheckAndFixDependenciesAsync();
    static std::string Name(eDependencyStatus status);
};

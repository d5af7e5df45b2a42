#pragma once

#include "online/PendingRequest.h"
#include "online/SharedRun.h"

#include <optional>
#include <string>

// Fetches a ranked run to watch, GET /v1/runs/<id>; open to anyone.
class SharedRunRequest {
public:
    // The run, or none when the service knows no ranked run of that id.
    static PendingRequest<std::optional<SharedRun>> LoadAsync(const std::string& runId);
    // Parses the service's answer; throws CloudError on a malformed one.
    static SharedRun RunOf(const std::string& body);
};

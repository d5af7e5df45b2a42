#pragma once

#include "online/PendingRequest.h"

#include <cstdint>
#include <memory>
#include <string>

class CloudAuth;

// Hands a finished run's command log to the server, which replays it with
// the same rules and content and records the score it reaches for the user.
// The request yields that score.
class RunUpload {
public:
    static PendingRequest<std::int64_t> UploadAsync(const std::shared_ptr<CloudAuth>& auth, std::string runLog);
};

#pragma once

#include "online/PendingRequest.h"
#include "online/RunPosted.h"

#include <memory>
#include <string>

class CloudAuth;

// Hands a finished run's command log to the server, which replays it with
// the same rules and content and records the score it reaches for the user.
// The request yields the stored run, its score and its ranks.
class RunUpload {
public:
    static PendingRequest<RunPosted> UploadAsync(const std::shared_ptr<CloudAuth>& auth, std::string runLog);
};

#pragma once

#include "online/PendingRequest.h"
#include "online/PlayTicket.h"

#include <memory>

class CloudAuth;

// Asks the service for a run ticket for the signed-in player's next run with `hero`.
class RunTicketRequest {
public:
    static PendingRequest<PlayTicket> RequestAsync(const std::shared_ptr<CloudAuth>& auth, int hero);
};

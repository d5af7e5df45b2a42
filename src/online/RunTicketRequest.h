#pragma once

#include "online/PendingRequest.h"
#include "online/PlayTicket.h"

#include <memory>

class CloudAuth;

// Asks the service for a run ticket for the signed-in player's next run.
class RunTicketRequest {
public:
    // For a run with `hero`, on a seed the service chooses.
    static PendingRequest<PlayTicket> RequestAsync(const std::shared_ptr<CloudAuth>& auth, int hero);
    // For today's daily challenge: its seed and hero. A player's second ask
    // of the day is answered as used, not as a failure.
    static PendingRequest<DailyTicketAnswer> RequestDailyAsync(const std::shared_ptr<CloudAuth>& auth);
};

#pragma once

#include "online/CloudRequestJob.h"
#include "online/PlayTicket.h"

// Takes the signed-in player's ticket for today's daily challenge (one a day).
class CloudJobLoadDailyTicket : public CloudRequestJob<DailyTicketAnswer> {
public:
    explicit CloudJobLoadDailyTicket(std::optional<DBReference> db) : CloudRequestJob(std::move(db)) {}
    const char* Name() const override { return "CloudJobLoadDailyTicket"; }

protected:
    PendingRequest<DailyTicketAnswer> Request(const DBReference& db) override;

};

#pragma once

#include "online/CloudRequestJob.h"
#include "online/DailyInfo.h"

// Reads today's daily challenge, and for a signed-in player whether their attempt is used.
class CloudJobLoadDaily : public CloudRequestJob<DailyInfo> {
public:
    explicit CloudJobLoadDaily(std::optional<DBReference> db) : CloudRequestJob(std::move(db)) {}
    const char* Name() const override { return "CloudJobLoadDaily"; }

protected:
    PendingRequest<DailyInfo> Request(const DBReference& db) override;

};

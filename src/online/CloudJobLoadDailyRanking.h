/*
 * Binds a date and a limit to the shared one-request job, which fails at its start without a
 * database and otherwise calls Request once to get the task it polls.
 */
#pragma once

#include "online/CloudRequestJob.h"
#include "online/DailyRanking.h"

#include <string>

// Reads one date's daily ranking.
class CloudJobLoadDailyRanking : public CloudRequestJob<DailyRanking> {
public:
    CloudJobLoadDailyRanking(std::optional<DBReference> db, std::string date, int limit)
        : CloudRequestJob(std::move(db)), m_date(std::move(date)), m_limit(limit) {}
    const char* Name() const override { return "CloudJobLoadDailyRanking"; }

protected:
    PendingRequest<DailyRanking> Request(const DBReference& db) override;

private:
    std::string m_date;
    int m_limit;
};

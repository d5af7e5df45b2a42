#pragma once

#include "online/CloudRequestJob.h"
#include "online/SharedRun.h"

#include <string>

// Fetches a ranked run to watch; its result is none when the service has no such run.
class CloudJobLoadSharedRun : public CloudRequestJob<std::optional<SharedRun>> {
public:
    CloudJobLoadSharedRun(std::optional<DBReference> db, std::string runId)
        : CloudRequestJob(std::move(db)), m_runId(std::move(runId)) {}
    const char* Name() const override { return "CloudJobLoadSharedRun"; }

protected:
    PendingRequest<std::optional<SharedRun>> Request(const DBReference& db) override;

private:
    std::string m_runId;
};

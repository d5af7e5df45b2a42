#pragma once

#include "online/CloudBaseJob.h"
#include "online/DBReference.h"

#include <optional>

// Reads the latest build number of the app from "version".
class CloudJobLoadVersion : public CloudBaseJob {
public:
    explicit CloudJobLoadVersion(std::optional<DBReference> db) : m_db(std::move(db)) {}
    void Update() override;
    const char* Name() const override { return "CloudJobLoadVersion"; }

    int Version = -1;

protected:
    void StartImpl() override;

private:
    std::optional<DBReference> m_db;
    PendingRequest<DataSnapshot> m_task;
};

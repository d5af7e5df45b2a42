#pragma once

#include "online/CloudBaseJob.h"
#include "online/DBReference.h"
#include "online/DBUser.h"

#include <optional>
#include <string>

// Reads a player record, users/<id>. RecordMissing tells a record that does
// not exist from a read that failed.
class CloudJobLoadUser : public CloudBaseJob {
public:
    CloudJobLoadUser(std::optional<DBReference> db, std::string id) : m_db(std::move(db)), m_id(std::move(id)) {}
    void Update() override;
    const char* Name() const override { return "CloudJobLoadUser"; }

    std::optional<DBUser> User;
    bool RecordMissing = false;

protected:
    void StartImpl() override;

private:
    std::optional<DBReference> m_db;
    std::string m_id;
    PendingRequest<DataSnapshot> m_task;
};

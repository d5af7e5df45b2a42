/*
 * Declares a job that owns its copy of the record, so later changes to the caller's user do not
 * reach the write. The database and user may be empty, which fails the start.
 */
#pragma once

#include "online/CloudBaseJob.h"
#include "online/DBReference.h"
#include "online/DBUser.h"

#include <optional>
#include <string>

// Writes a player record, users/<id>, replacing the node.
class CloudJobSaveUser : public CloudBaseJob {
public:
    CloudJobSaveUser(std::optional<DBReference> db, std::string id, std::optional<DBUser> user)
        : m_db(std::move(db)), m_id(std::move(id)), m_user(std::move(user)) {}
    void Update() override;
    const char* Name() const override { return "CloudJobSaveUser"; }

protected:
    void StartImpl() override;

private:
    std::optional<DBReference> m_db;
    std::string m_id;
    std::optional<DBUser> m_user;
    PendingRequest<bool> m_task;
};

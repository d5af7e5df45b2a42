#pragma once

#include "online/CloudBaseJob.h"
#include "online/DBReference.h"
#include "online/DBScore.h"

#include <optional>
#include <string>

// Reads the player's best-score record, scores/<id>.
class CloudJobLoadMyScore : public CloudBaseJob {
public:
    CloudJobLoadMyScore(std::optional<DBReference> db, std::string id)
        : Score(id, "Anonymous", 0, 1), m_db(std::move(db)), m_id(std::move(id)) {}
    void Update() override;
    const char* Name() const override { return "CloudJobLoadMyScore"; }

    // Holds the starting record until a stored one is read.
    DBScore Score;

protected:
    void StartImpl() override;

private:
    std::optional<DBReference> m_db;
    std::string m_id;
    PendingRequest<DataSnapshot> m_task;
};

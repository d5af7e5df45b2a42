/*
 * Declares a ranking read whose Scores stay unset until at least one record arrives, so success
 * means a non-empty list; no records, like a missing database, fails the job.
 */
#pragma once

#include "online/CloudBaseJob.h"
#include "online/DBReference.h"
#include "online/DBScore.h"

#include <optional>
#include <vector>

// Reads the `count` best-score records with the highest scores, best first.
class CloudJobLoadTotalScore : public CloudBaseJob {
public:
    CloudJobLoadTotalScore(std::optional<DBReference> db, int count) : m_db(std::move(db)), m_count(count) {}
    void Update() override;
    const char* Name() const override { return "CloudJobLoadTotalScore"; }

    std::optional<std::vector<DBScore>> Scores;

protected:
    void StartImpl() override;

private:
    std::optional<DBReference> m_db;
    int m_count;
    PendingRequest<DataSnapshot> m_task;
};

#pragma once

#include "online/CloudBaseJob.h"
#include "online/DBReference.h"
#include "online/DBScore.h"

#include <cstdint>
#include <optional>
#include <string>

// Writes the player's best-score record, scores/<unique_id>. The server takes
// the write only for a score that a replay of an uploaded run reached, so the
// run's command log goes up first when there is one.
class CloudJobSaveMyScore : public CloudBaseJob {
public:
    CloudJobSaveMyScore(std::optional<DBReference> db, std::optional<DBScore> score, std::string runLog = "")
        : m_db(std::move(db)), m_score(std::move(score)), m_runLog(std::move(runLog)) {}
    void Update() override;
    const char* Name() const override { return "CloudJobSaveMyScore"; }

protected:
    void StartImpl() override;

private:
    void Fail(const std::string& reason);

    std::optional<DBReference> m_db;
    std::optional<DBScore> m_score;
    std::string m_runLog;
    std::optional<PendingRequest<std::int64_t>> m_runTask;
    std::optional<PendingRequest<bool>> m_task;
};

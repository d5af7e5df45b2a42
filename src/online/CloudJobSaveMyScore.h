#pragma once

#include "online/CloudBaseJob.h"
#include "online/DBReference.h"
#include "online/DBScore.h"
#include "online/RunPosted.h"

#include <optional>
#include <string>

// Posts a finished run and writes the player's best-score record,
// scores/<unique_id>. The server takes the write only for a score that a
// replay of an uploaded run reached, so the run's command log goes up first
// when there is one. A run that ranks without beating the best (a daily
// run) goes up without a record.
class CloudJobSaveMyScore : public CloudBaseJob {
public:
    CloudJobSaveMyScore(std::optional<DBReference> db, std::optional<DBScore> score, std::string runLog = "")
        : m_db(std::move(db)), m_score(std::move(score)), m_runLog(std::move(runLog)) {}
    void Update() override;
    const char* Name() const override { return "CloudJobSaveMyScore"; }

    // The service's answer to the posted run, once it came.
    std::optional<RunPosted> Posted;

protected:
    void StartImpl() override;

private:
    void Fail(const std::string& reason);

    std::optional<DBReference> m_db;
    std::optional<DBScore> m_score;
    std::string m_runLog;
    std::optional<PendingRequest<RunPosted>> m_runTask;
    std::optional<PendingRequest<bool>> m_task;
};

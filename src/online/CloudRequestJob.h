#pragma once

#include "engine/Log.h"
#include "online/CloudBaseJob.h"
#include "online/DBReference.h"
#include "online/PendingRequest.h"

#include <optional>
#include <string>

// A job that makes one request to the service and keeps what it answered.
// Without a database (offline, or the service never answered) it fails at
// its start, as every database job does.
template <typename T>
class CloudRequestJob : public CloudBaseJob {
public:
    // The answer, once the job succeeded.
    std::optional<T> Result;
    // Why the job failed, once it did.
    std::string Error;

    void Update() override {
        if (m_task.IsFaulted() || m_task.IsCanceled()) {
            Error = m_task.IsCanceled() ? "the request was cancelled" : m_task.Error();
            Log::Write(std::string(Name()) + " Failed");
            Log::Write("- " + Error);
            SetFailed();
            return;
        }
        if (m_task.IsPending()) {
            return;
        }
        Result = m_task.Result();
        SetSucceeded();
    }

protected:
    explicit CloudRequestJob(std::optional<DBReference> db) : m_db(std::move(db)) {}
    // Issues the request through the service `db` belongs to.
    virtual PendingRequest<T> Request(const DBReference& db) = 0;

    void StartImpl() override {
        if (!m_db) {
            Error = "the game is playing offline";
            SetFailed();
            return;
        }
        m_task = Request(*m_db);
    }

private:
    std::optional<DBReference> m_db;
    PendingRequest<T> m_task;
};

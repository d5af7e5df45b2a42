/*
 * Uploads a run log, writes a score record, or does one after the other, with Update polling
 * whichever request is current. With a log, m_task stays empty until the service has answered the
 * upload; with only a score, the record write starts at once.
 */
#include "online/CloudJobSaveMyScore.h"

#include "engine/Log.h"
#include "online/DBTable.h"
#include "online/RunUpload.h"

void CloudJobSaveMyScore::StartImpl() {
    if (!m_db || (!m_score && m_runLog.empty())) {
        SetFailed();
        return;
    }
    Log::Write("SaveMyScore");
    if (!m_runLog.empty()) {
        m_runTask = RunUpload::UploadAsync(m_db->Auth(), m_runLog);
    } else {
        m_task = m_db->Child(DBTable::Score).Child(m_score->unique_id).SetRawJsonValueAsync(m_score->ToJson());
    }
}

void CloudJobSaveMyScore::Update() {
    // An empty m_task marks the upload stage. StartImpl has then set m_runTask, so the
    // dereferences below hold.
    if (!m_task) {
        if (m_runTask->IsFaulted() || m_runTask->IsCanceled()) {
            Fail(m_runTask->Error());
            return;
        }
        if (m_runTask->IsPending()) {
            return;
        }
        Posted = m_runTask->Result();
        if (!m_score) {
            Log::Write("SaveMyScore run posted");
            SetSucceeded();
            return;
        }
        // The record goes up only if the replay agrees: 90 replayed against a record of 100 fails
        // the job, though Posted keeps the answer.
        if (Posted->score != m_score->score) {
            Fail("the replayed run scored " + std::to_string(Posted->score));
            return;
        }
        m_task = m_db->Child(DBTable::Score).Child(m_score->unique_id).SetRawJsonValueAsync(m_score->ToJson());
    }
    if (m_task->IsFaulted() || m_task->IsCanceled()) {
        Fail(m_task->Error());
    } else if (m_task->IsCompletedSuccessfully()) {
        Log::Write("SaveMyScore task completed");
        SetSucceeded();
    }
}

void CloudJobSaveMyScore::Fail(const std::string& reason) {
    Log::Write("SaveMyScore Failed");
    Log::Write("- " + reason);
    SetFailed();
}

/*
 * Requests one score record by player id and polls for it. A record that does not exist is still a
 * success: Score then keeps the starting values from the constructor, and only a failed request or
 * a missing database or id fails the job.
 */
#include "online/CloudJobLoadMyScore.h"

#include "engine/Log.h"
#include "online/DBTable.h"

void CloudJobLoadMyScore::StartImpl() {
    if (!m_db) {
        SetFailed();
        return;
    }
    Log::Write("LoadMyScore");
    if (m_id.empty()) {
        SetFailed();
        return;
    }
    m_task = m_db->Child(DBTable::Score).Child(m_id).GetValueAsync();
}

void CloudJobLoadMyScore::Update() {
    if (m_task.IsFaulted() || m_task.IsCanceled()) {
        Log::Write("LoadMyScore Failed");
        SetFailed();
        return;
    }
    if (m_task.IsPending()) {
        return;
    }
    Log::Write("LoadMyScore task completed");
    const DataSnapshot& snapshot = m_task.Result();
    if (snapshot.Exists()) {
        const std::string raw = snapshot.GetRawJsonValue();
        Log::Write("LoadMyScore : " + raw);
        // Replaces the whole starting record, its id and name included, with what was stored.
        Score = DBScore::FromJson(raw);
    } else {
        Log::Write("LoadMyScore not exist");
    }
    Log::Write("LoadMyScore Succeeded");
    SetSucceeded();
}

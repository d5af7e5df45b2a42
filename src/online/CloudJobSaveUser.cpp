/*
 * Sends one player record and waits for the write to end. A missing database, id or user fails the
 * job in its start, before a request is made.
 */
#include "online/CloudJobSaveUser.h"

#include "core/TextFormat.h"
#include "engine/Log.h"
#include "online/DBTable.h"

void CloudJobSaveUser::StartImpl() {
    if (!m_db) {
        SetFailed();
        return;
    }
    // Logged before the checks, so a refused save leaves a trace too; a missing user is written as
    // empty text.
    Log::Write(TextFormat::Format("SaveUser {0} : {1}", m_id, m_user ? m_user->ToString() : std::string()));
    if (m_id.empty() || !m_user) {
        SetFailed();
        return;
    }
    m_task = m_db->Child(DBTable::User).Child(m_id).SetRawJsonValueAsync(m_user->ToJson());
}

void CloudJobSaveUser::Update() {
    if (m_task.IsFaulted() || m_task.IsCanceled()) {
        Log::Write("SaveUser Failed");
        SetFailed();
    } else if (m_task.IsCompletedSuccessfully()) {
        Log::Write("SaveUser Succeeded");
        SetSucceeded();
    }
}

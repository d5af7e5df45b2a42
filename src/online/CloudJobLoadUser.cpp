/*
 * Requests one player record and parses it once the request has completed. The job succeeds only
 * with a parsed User; the failures differ in RecordMissing, which is set just when the database
 * answered that nothing is stored. A caller must check that flag before creating a new record, or
 * a failed read could lead to overwriting a stored one.
 */
#include "online/CloudJobLoadUser.h"

#include "engine/Log.h"
#include "online/DBTable.h"

#include <stdexcept>

void CloudJobLoadUser::StartImpl() {
    if (!m_db) {
        SetFailed();
        return;
    }
    Log::Write("LoadUser for " + m_id);
    if (m_id.empty()) {
        SetFailed();
        return;
    }
    m_task = m_db->Child(DBTable::User).Child(m_id).GetValueAsync();
}

void CloudJobLoadUser::Update() {
    if (m_task.IsFaulted() || m_task.IsCanceled()) {
        Log::Write("LoadUser Failed");
        SetFailed();
        return;
    }
    if (m_task.IsPending()) {
        return;
    }
    Log::Write("LoadUser task completed");
    try {
        const DataSnapshot& snapshot = m_task.Result();
        if (snapshot.Exists()) {
            const std::string raw = snapshot.GetRawJsonValue();
            Log::Write("DBUser Exist : " + raw);
            // A node that is not a record is a damaged one, not a missing one: it is never replaced.
            if (raw.empty() || raw.front() != '{') {
                // A stored value such as 5 lands in the catch below: it is logged, User stays
                // empty and RecordMissing stays false.
                throw std::runtime_error("the record is not an object");
            }
            User = DBUser::FromJson(raw);
        } else {
            Log::Write("DBUser not exist");
            RecordMissing = true;
        }
    } catch (const std::exception& error) {
        Log::Write(std::string("LoadUser Exception : ") + error.what());
    }
    // Covers the missing record as well, which fails the job although the request itself went
    // through.
    if (User) {
        Log::Write("LoadUser Succeeded");
        SetSucceeded();
    } else {
        Log::Write("LoadUser Failed");
        SetFailed();
    }
}

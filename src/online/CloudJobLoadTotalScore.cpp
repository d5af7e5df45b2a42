#include "online/CloudJobLoadTotalScore.h"

#include "engine/Log.h"
#include "online/DBTable.h"

void CloudJobLoadTotalScore::StartImpl() {
    if (!m_db) {
        SetFailed();
        return;
    }
    Log::Write("LoadTotalScore");
    m_task = m_db->Child(DBTable::Score).OrderByChild("score").LimitToLast(m_count).GetValueAsync();
}

void CloudJobLoadTotalScore::Update() {
    if (m_task.IsFaulted() || m_task.IsCanceled()) {
        Log::Write("LoadTotalScore Failed");
        SetFailed();
        return;
    }
    if (m_task.IsPending()) {
        return;
    }
    Log::Write("LoadTotalScore task completed");
    const std::vector<DataSnapshot> children = m_task.Result().Children();
    // An empty node comes back as an empty list: it has no value either.
    if (!children.empty()) {
        Scores.emplace();
        for (const DataSnapshot& child : children) {
            const std::string raw = child.GetRawJsonValue();
            Log::Write(raw);
            // The database gives ascending scores; the list is best first.
            Scores->insert(Scores->begin(), DBScore::FromJson(raw));
        }
    } else {
        Log::Write("DBTotalScore not exist");
    }
    if (Scores) {
        Log::Write("LoadTotalScore Succeeded");
        SetSucceeded();
    } else {
        Log::Write("LoadTotalScore Failed");
        SetFailed();
    }
}

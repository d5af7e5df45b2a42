/*
 * Reads a single number from the version node and accepts it only when it is positive. A missing
 * node and unusable text both leave Version at -1, so they fail the job through the same final
 * check.
 */
#include "online/CloudJobLoadVersion.h"

#include "engine/Log.h"
#include "online/DBTable.h"

#include <charconv>

void CloudJobLoadVersion::StartImpl() {
    if (!m_db) {
        SetFailed();
        return;
    }
    Log::Write("LoadVersion Start");
    m_task = m_db->Child(DBTable::Version).GetValueAsync();
}

void CloudJobLoadVersion::Update() {
    if (m_task.IsFaulted() || m_task.IsCanceled()) {
        Log::Write("LoadVersion Failed");
        SetFailed();
        return;
    }
    if (m_task.IsPending()) {
        return;
    }
    Log::Write("LoadVersion task completed");
    const DataSnapshot& snapshot = m_task.Result();
    if (snapshot.Exists()) {
        const std::string raw = snapshot.GetRawJsonValue();
        Log::Write("DBVersion Exist : " + raw);
        int number = 0;
        const auto [end, error] = std::from_chars(raw.data(), raw.data() + raw.size(), number);
        // The whole text must be the number: "12" gives 12, while "12.5" stops at the dot and a
        // quoted "12" fails at the quote, both giving -1. Out-of-range numbers also give -1.
        Version = error == std::errc() && end == raw.data() + raw.size() ? number : -1;
    } else {
        Log::Write("DBVersion not exist");
    }
    if (Version > 0) {
        Log::Write("LoadVersion Succeeded");
        SetSucceeded();
    } else {
        Log::Write("LoadVersion Failed");
        SetFailed();
    }
}

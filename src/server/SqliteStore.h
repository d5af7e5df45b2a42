#pragma once

#include "server/IStore.h"

#include <filesystem>
#include <mutex>

struct sqlite3;

// The store in one SQLite file: write-ahead log with full syncs, so a write
// that was answered survives a killed process. One connection, used by one
// request at a time; other processes (the admin command) may open the same file.
class SqliteStore : public IStore {
public:
    // Opens or creates the file and its tables; throws std::runtime_error when it cannot.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<std::string> ReadNode(const std::string& path) override;
    void WriteNode(const std::string& path, const std::string& json) override;
    std::vector<std::pair<std::string, std::string>> Children(const std::string& root, std::size_t limit) override;
    std::vector<std::pair<std::string, std::string>> ScoresByScore(std::size_t limitToLast) override;

    bool CreateAccount(const StoredAccount& account) override;
    std::optional<StoredAccount> FindAccountByName(const std::string& name) override;
    std::optional<StoredAccount> FindAccountByUid(const std::string& uid) override;

    void AddRefreshToken(const std::string& tokenHash, const std::string& uid, std::int64_t expiresAt) override;
    std::optional<std::string> TakeRefreshToken(const std::string& tokenHash, std::int64_t now) override;

    void ReportAchievement(const std::string& uid, const std::string& id, double percent) override;
    std::map<std::string, double> Achievements(const std::string& uid) override;

    void AddEvents(const std::vector<AnalyticsEvent>& events) override;
    std::vector<AnalyticsEvent> RecentEvents(std::size_t limit) override;

    bool AddRun(const VerifiedRun& run) override;
    std::optional<std::string> FindRunId(const std::string& uid, std::int64_t score, int hero) override;
    std::optional<PublicRun> FindPublicRun(const std::string& runId) override;

    bool TakeDailyAttempt(const std::string& uid, const std::string& date) override;
    bool HasDailyAttempt(const std::string& uid, const std::string& date) override;
    std::vector<PublicRun> DailyTop(const std::string& date, std::size_t limit) override;
    std::optional<DailyStanding> DailyStandingOf(const std::string& uid, const std::string& date) override;

    void Ping() override;

private:
    void Exec(const char* sql);
    std::optional<StoredAccount> FindAccount(const char* sql, const std::string& value);

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};

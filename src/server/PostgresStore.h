#pragma once

#include "server/IStore.h"
#include "server/StoreTimeouts.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class PostgresConnectionPool;

// The store in a PostgreSQL database, with the same tables and answers as the
// SQLite store. Any number of server processes may share one database: the
// schema is created on first use under an advisory lock, and every call is one
// statement or one transaction on a connection of a small pool, answered only
// after the database committed it.
class PostgresStore : public IStore {
public:
    static constexpr std::size_t kDefaultPoolSize = 8;

    // Connects to `url` ("postgresql://user:password@host:port/db") and creates
    // the tables when missing; throws std::runtime_error when it cannot.
    // At most `poolSize` (at least 1) connections are open at once; callers
    // beyond that wait, no longer than `timeouts` allow.
    explicit PostgresStore(const std::string& url, std::size_t poolSize = kDefaultPoolSize,
                           StoreTimeouts timeouts = {});
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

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
    // Runs `work` on a pooled connection; database errors become std::runtime_error.
    template <typename Work>
    auto WithConnection(const char* what, Work&& work);

    std::unique_ptr<PostgresConnectionPool> m_pool;
};

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A player account that signs in with a name and a password.
struct StoredAccount {
    std::string uid;
    std::string name;
    // The password's salted slow hash in its self-describing text form; never the password.
    std::string passwordHash;
};

// A run whose command log the server replayed and found to end on `score`,
// played on a run ticket of its player: it may rank, and anyone may watch it.
struct VerifiedRun {
    std::string runId;
    std::string uid;
    std::int64_t score = 0;
    int hero = 0;
    std::string contentHash;
    std::int64_t createdAt = 0;  // seconds since the Unix epoch
    // SHA-256 (hex) of the run ticket, and of the log's game (content, seed,
    // hero and commands): each counts once.
    std::string ticketHash;
    std::string logHash;
    // The command log as posted, without its ticket; "" for runs kept before
    // logs were (they cannot be watched).
    std::string log{};
    int turn = 0;
    // "YYYY-MM-DD" of the daily challenge it was played on; "" for any other run.
    std::string daily{};
};

// A verified run with what anyone may see of its player.
struct PublicRun {
    VerifiedRun run;
    // The player's shown name (ShownName), "" when they have none.
    std::string displayName;
};

// Where a player's run stands in its day's daily ranking.
struct DailyStanding {
    std::int64_t rank = 0;  // 1 = best
    VerifiedRun run;
};

// One analytics event: a name and at most one named parameter (JSON text of the value).
struct AnalyticsEvent {
    std::string uid;  // "" when the sender was not signed in
    std::string name;
    std::optional<std::pair<std::string, std::string>> param;
    std::int64_t createdAt = 0;
};

// Where the service keeps everything: the database tree, accounts, refresh
// tokens, achievements, analytics events and verified runs. Every call is one
// transaction and may be made from any thread at the same time as others;
// an acknowledged write is durable. Failures of the storage itself throw
// std::runtime_error. Paths and records arrive already checked by the caller.
class IStore {
public:
    virtual ~IStore() = default;

    // The database tree. Paths are "version", "users/<uid>" or "scores/<uid>".
    // The node's JSON text; none when the node has no value.
    virtual std::optional<std::string> ReadNode(const std::string& path) = 0;
    // Replaces the node with `json`. A child of "scores" keeps its integer
    // member "score" as the order of ScoresByScore.
    virtual void WriteNode(const std::string& path, const std::string& json) = 0;
    // The first `limit` children of "root" ("users" or "scores") as (key, JSON text), by key.
    virtual std::vector<std::pair<std::string, std::string>> Children(const std::string& root, std::size_t limit) = 0;
    // The last `limitToLast` children of "scores" in ascending order of their
    // score, equal scores in ascending order of their key.
    virtual std::vector<std::pair<std::string, std::string>> ScoresByScore(std::size_t limitToLast) = 0;

    // Accounts. False when the name is taken (nothing changes then).
    virtual bool CreateAccount(const StoredAccount& account) = 0;
    virtual std::optional<StoredAccount> FindAccountByName(const std::string& name) = 0;
    virtual std::optional<StoredAccount> FindAccountByUid(const std::string& uid) = 0;

    // Refresh tokens, kept only as a hash of the token.
    virtual void AddRefreshToken(const std::string& tokenHash, const std::string& uid, std::int64_t expiresAt) = 0;
    // Removes the token and answers its uid when it existed and had not expired
    // at `now`; none otherwise. Two callers with the same token: only one gets the uid.
    virtual std::optional<std::string> TakeRefreshToken(const std::string& tokenHash, std::int64_t now) = 0;

    // Achievements per player: the highest percentage reported is kept.
    virtual void ReportAchievement(const std::string& uid, const std::string& id, double percent) = 0;
    virtual std::map<std::string, double> Achievements(const std::string& uid) = 0;

    // Analytics events, all of a batch or none.
    virtual void AddEvents(const std::vector<AnalyticsEvent>& events) = 0;
    // The newest `limit` events, newest first.
    virtual std::vector<AnalyticsEvent> RecentEvents(std::size_t limit) = 0;

    // Verified runs. False when a run with the same ticket or the same log
    // was kept before (nothing changes then); of two at once only one is kept.
    virtual bool AddRun(const VerifiedRun& run) = 0;
    // The id of a verified run of `uid` that ended on `score` with hero `hero`
    // (a watchable one first, then the earliest); none when there is none.
    virtual std::optional<std::string> FindRunId(const std::string& uid, std::int64_t score, int hero) = 0;
    // The run `runId` when it is kept with its log; none otherwise.
    virtual std::optional<PublicRun> FindPublicRun(const std::string& runId) = 0;

    // The daily challenge. A player's attempt of `date` is taken once: false
    // when it was taken before; of two at once only one gets true.
    virtual bool TakeDailyAttempt(const std::string& uid, const std::string& date) = 0;
    virtual bool HasDailyAttempt(const std::string& uid, const std::string& date) = 0;
    // The best `limit` runs of the daily ranking of `date`: highest score
    // first, equal scores by the earlier run (then by run id).
    virtual std::vector<PublicRun> DailyTop(const std::string& date, std::size_t limit) = 0;
    // The best run of `uid` in the daily ranking of `date` and its rank; none without one.
    virtual std::optional<DailyStanding> DailyStandingOf(const std::string& uid, const std::string& date) = 0;

    // A round trip to the storage; throws when it does not answer.
    virtual void Ping() = 0;
};

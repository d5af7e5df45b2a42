#include "server/PostgresStore.h"

#include "server/PostgresConnectionPool.h"
#include "server/RunSql.h"
#include "server/ShownName.h"
#include "server/StoredNode.h"

#include <pqxx/pqxx>

#include <limits>
#include <stdexcept>

namespace {

// Serialises schema creation between server processes that start at the same
// time: CREATE ... IF NOT EXISTS alone can still collide in the catalogue.
constexpr std::int64_t kSchemaLockId = 0x7461706372617731;  // "tapcraw1"

// Keys sort bytewise ("C" collation), as SQLite compares text, whatever the
// database's default collation is.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS nodes (
    path  TEXT COLLATE "C" PRIMARY KEY,
    root  TEXT COLLATE "C" NOT NULL,
    key   TEXT COLLATE "C" NOT NULL,
    json  TEXT NOT NULL,
    score BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS nodes_by_score ON nodes (root, score, key);
CREATE TABLE IF NOT EXISTS accounts (
    uid           TEXT COLLATE "C" PRIMARY KEY,
    name          TEXT COLLATE "C" NOT NULL UNIQUE,
    password_hash TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS refresh_tokens (
    token_hash TEXT COLLATE "C" PRIMARY KEY,
    uid        TEXT NOT NULL,
    expires_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS achievements (
    uid     TEXT COLLATE "C" NOT NULL,
    id      TEXT COLLATE "C" NOT NULL,
    percent DOUBLE PRECISION NOT NULL,
    PRIMARY KEY (uid, id)
);
CREATE TABLE IF NOT EXISTS events (
    seq        BIGSERIAL PRIMARY KEY,
    uid        TEXT NOT NULL,
    name       TEXT NOT NULL,
    param_name TEXT,
    param_json TEXT,
    created_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS runs (
    run_id     TEXT COLLATE "C" PRIMARY KEY,
    uid        TEXT COLLATE "C" NOT NULL,
    score      BIGINT NOT NULL,
    hero       INTEGER NOT NULL,
    content    TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS runs_by_player ON runs (uid, score, hero);
ALTER TABLE runs ADD COLUMN IF NOT EXISTS ticket_hash TEXT COLLATE "C";
ALTER TABLE runs ADD COLUMN IF NOT EXISTS log_hash TEXT COLLATE "C";
CREATE UNIQUE INDEX IF NOT EXISTS runs_by_ticket ON runs (ticket_hash);
CREATE UNIQUE INDEX IF NOT EXISTS runs_by_log ON runs (log_hash);
ALTER TABLE runs ADD COLUMN IF NOT EXISTS log TEXT;
ALTER TABLE runs ADD COLUMN IF NOT EXISTS turn INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runs ADD COLUMN IF NOT EXISTS daily TEXT COLLATE "C";
CREATE INDEX IF NOT EXISTS runs_by_daily ON runs (daily, score DESC, created_at, run_id);
CREATE INDEX IF NOT EXISTS runs_by_player_day ON runs (uid, daily, score DESC, created_at, run_id);
CREATE TABLE IF NOT EXISTS daily_attempts (
    uid      TEXT COLLATE "C" NOT NULL,
    day      TEXT COLLATE "C" NOT NULL,
    taken_at BIGINT NOT NULL,
    PRIMARY KEY (uid, day)
);
CREATE TABLE IF NOT EXISTS store_check (
    id         INTEGER PRIMARY KEY,
    checked_at BIGINT NOT NULL
);
)sql";

// A store that cannot be written is refused at start-up, not at the first player's write.
constexpr const char* kWriteCheck =
    "INSERT INTO store_check (id, checked_at) VALUES (1, extract(epoch FROM now())::bigint) "
    "ON CONFLICT (id) DO UPDATE SET checked_at = excluded.checked_at";

struct PreparedStatement {
    const char* name;
    const char* sql;
};

// Every statement the store runs, prepared once per connection.
constexpr PreparedStatement kStatements[] = {
    {"read_node", "SELECT json FROM nodes WHERE path = $1"},
    {"write_node",
     "INSERT INTO nodes (path, root, key, json, score) VALUES ($1, $2, $3, $4, $5) "
     "ON CONFLICT (path) DO UPDATE SET json = excluded.json, score = excluded.score"},
    {"children", "SELECT key, json FROM nodes WHERE root = $1 AND key <> '' ORDER BY key LIMIT $2"},
    {"scores_by_score",
     "SELECT key, json FROM (SELECT key, json, score FROM nodes WHERE root = 'scores' AND key <> '' "
     "ORDER BY score DESC, key DESC LIMIT $1) AS top ORDER BY score ASC, key ASC"},
    {"create_account",
     "INSERT INTO accounts (uid, name, password_hash) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING"},
    {"account_by_name", "SELECT uid, name, password_hash FROM accounts WHERE name = $1"},
    {"account_by_uid", "SELECT uid, name, password_hash FROM accounts WHERE uid = $1"},
    {"add_refresh_token", "INSERT INTO refresh_tokens (token_hash, uid, expires_at) VALUES ($1, $2, $3)"},
    {"take_refresh_token", "DELETE FROM refresh_tokens WHERE token_hash = $1 RETURNING uid, expires_at"},
    {"report_achievement",
     "INSERT INTO achievements (uid, id, percent) VALUES ($1, $2, $3) ON CONFLICT (uid, id) "
     "DO UPDATE SET percent = GREATEST(achievements.percent, excluded.percent)"},
    {"achievements", "SELECT id, percent FROM achievements WHERE uid = $1"},
    {"add_event",
     "INSERT INTO events (uid, name, param_name, param_json, created_at) VALUES ($1, $2, $3, $4, $5)"},
    {"recent_events", "SELECT uid, name, param_name, param_json, created_at FROM events ORDER BY seq DESC LIMIT $1"},
    {"add_run",
     "INSERT INTO runs (run_id, uid, score, hero, content, created_at, ticket_hash, log_hash, log, turn, daily) "
     "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) ON CONFLICT DO NOTHING RETURNING 1"},
    {"find_run_id",
     "SELECT run_id FROM runs WHERE uid = $1 AND score = $2 AND hero = $3 "
     "ORDER BY log IS NULL, created_at, run_id LIMIT 1"},
    {"public_run", TAPCRAWL_SQL_PUBLIC_RUNS "WHERE r.run_id = $1 AND r.log IS NOT NULL"},
    {"take_daily_attempt",
     "INSERT INTO daily_attempts (uid, day, taken_at) VALUES ($1, $2, extract(epoch FROM now())::bigint) "
     "ON CONFLICT DO NOTHING"},
    {"has_daily_attempt", "SELECT 1 FROM daily_attempts WHERE uid = $1 AND day = $2"},
    {"daily_top", TAPCRAWL_SQL_PUBLIC_RUNS "WHERE r.daily = $1" TAPCRAWL_SQL_DAILY_ORDER "LIMIT $2"},
    {"daily_standing",
     TAPCRAWL_SQL_DAILY_STANDING "WHERE r.uid = $1 AND r.daily = $2" TAPCRAWL_SQL_DAILY_ORDER "LIMIT 1"},
};

// A LIMIT for PostgreSQL, which refuses negative ones: "all" stays "all".
std::int64_t AsLimit(std::size_t limit) {
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(limit < kMax ? limit : kMax);
}

std::vector<std::pair<std::string, std::string>> KeyJsonPairs(const pqxx::result& rows) {
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.reserve(rows.size());
    for (const auto& row : rows) {
        pairs.emplace_back(row[0].as<std::string>(), row[1].as<std::string>());
    }
    return pairs;
}

// A nullable text column as "" when NULL.
std::string TextOrEmpty(const pqxx::field& field) { return field.is_null() ? "" : field.as<std::string>(); }

// The run in columns 0 to 8 of `row` (the order of TAPCRAWL_SQL_PUBLIC_RUNS).
VerifiedRun RunFrom(const pqxx::row& row) {
    VerifiedRun run;
    run.runId = row[0].as<std::string>();
    run.uid = row[1].as<std::string>();
    run.score = row[2].as<std::int64_t>();
    run.hero = row[3].as<int>();
    run.contentHash = row[4].as<std::string>();
    run.createdAt = row[5].as<std::int64_t>();
    run.turn = row[6].as<int>();
    run.daily = TextOrEmpty(row[7]);
    run.log = TextOrEmpty(row[8]);
    return run;
}

PublicRun PublicRunFrom(const pqxx::row& row) {
    return {RunFrom(row), ShownName::Of(TextOrEmpty(row[9]), TextOrEmpty(row[10]))};
}

std::optional<StoredAccount> AccountFrom(const pqxx::result& rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    return StoredAccount{rows[0][0].as<std::string>(), rows[0][1].as<std::string>(), rows[0][2].as<std::string>()};
}

}  // namespace

template <typename Work>
auto PostgresStore::WithConnection(const char* what, Work&& work) {
    // A connection that broke is dropped when the lease ends; one whose
    // statement failed is still good and goes back to the pool.
    PostgresConnectionPool::Lease lease(*m_pool);
    try {
        return work(lease.Connection());
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("postgresql ") + what + ": " + e.what());
    }
}

PostgresStore::PostgresStore(const std::string& url, std::size_t poolSize, StoreTimeouts timeouts)
    : m_pool(std::make_unique<PostgresConnectionPool>(
          url, poolSize,
          [](pqxx::connection& connection) {
              for (const PreparedStatement& statement : kStatements) {
                  connection.prepare(statement.name, statement.sql);
              }
          },
          timeouts)) {
    PostgresConnectionPool::Lease lease(*m_pool);
    try {
        pqxx::work schema(lease.Connection());
        schema.exec_params("SELECT pg_advisory_xact_lock($1)", kSchemaLockId);
        schema.exec(kSchema);
        schema.exec(kWriteCheck);
        schema.commit();
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot create the tables in the database " + m_pool->Where() + ": " + e.what());
    }
}

PostgresStore::~PostgresStore() = default;

std::optional<std::string> PostgresStore::ReadNode(const std::string& path) {
    return WithConnection("read node", [&](pqxx::connection& c) -> std::optional<std::string> {
        pqxx::nontransaction tx(c);
        const pqxx::result rows = tx.exec_prepared("read_node", path);
        if (rows.empty()) {
            return std::nullopt;
        }
        return rows[0][0].as<std::string>();
    });
}

void PostgresStore::WriteNode(const std::string& path, const std::string& json) {
    const StoredNode node = StoredNode::Of(path, json);
    WithConnection("write node", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        tx.exec_prepared("write_node", path, node.root, node.key, json, node.score);
    });
}

std::vector<std::pair<std::string, std::string>> PostgresStore::Children(const std::string& root, std::size_t limit) {
    return WithConnection("children", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        return KeyJsonPairs(tx.exec_prepared("children", root, AsLimit(limit)));
    });
}

std::vector<std::pair<std::string, std::string>> PostgresStore::ScoresByScore(std::size_t limitToLast) {
    return WithConnection("scores by score", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        return KeyJsonPairs(tx.exec_prepared("scores_by_score", AsLimit(limitToLast)));
    });
}

bool PostgresStore::CreateAccount(const StoredAccount& account) {
    return WithConnection("create account", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        const pqxx::result inserted =
            tx.exec_prepared("create_account", account.uid, account.name, account.passwordHash);
        return inserted.affected_rows() == 1;
    });
}

std::optional<StoredAccount> PostgresStore::FindAccountByName(const std::string& name) {
    return WithConnection("find account", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        return AccountFrom(tx.exec_prepared("account_by_name", name));
    });
}

std::optional<StoredAccount> PostgresStore::FindAccountByUid(const std::string& uid) {
    return WithConnection("find account", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        return AccountFrom(tx.exec_prepared("account_by_uid", uid));
    });
}

void PostgresStore::AddRefreshToken(const std::string& tokenHash, const std::string& uid, std::int64_t expiresAt) {
    WithConnection("add refresh token", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        tx.exec_prepared("add_refresh_token", tokenHash, uid, expiresAt);
    });
}

std::optional<std::string> PostgresStore::TakeRefreshToken(const std::string& tokenHash, std::int64_t now) {
    return WithConnection("take refresh token", [&](pqxx::connection& c) -> std::optional<std::string> {
        pqxx::nontransaction tx(c);
        // One DELETE: of two callers with the same token only one gets the row back.
        const pqxx::result taken = tx.exec_prepared("take_refresh_token", tokenHash);
        if (taken.empty() || taken[0][1].as<std::int64_t>() <= now) {
            return std::nullopt;
        }
        return taken[0][0].as<std::string>();
    });
}

void PostgresStore::ReportAchievement(const std::string& uid, const std::string& id, double percent) {
    WithConnection("report achievement", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        tx.exec_prepared("report_achievement", uid, id, percent);
    });
}

std::map<std::string, double> PostgresStore::Achievements(const std::string& uid) {
    return WithConnection("achievements", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        std::map<std::string, double> achievements;
        for (const auto& row : tx.exec_prepared("achievements", uid)) {
            achievements[row[0].as<std::string>()] = row[1].as<double>();
        }
        return achievements;
    });
}

void PostgresStore::AddEvents(const std::vector<AnalyticsEvent>& events) {
    WithConnection("add events", [&](pqxx::connection& c) {
        pqxx::work tx(c);
        for (const AnalyticsEvent& event : events) {
            if (event.param) {
                tx.exec_prepared("add_event", event.uid, event.name, event.param->first, event.param->second,
                                 event.createdAt);
            } else {
                tx.exec_prepared("add_event", event.uid, event.name, nullptr, nullptr, event.createdAt);
            }
        }
        tx.commit();
    });
}

std::vector<AnalyticsEvent> PostgresStore::RecentEvents(std::size_t limit) {
    return WithConnection("recent events", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        std::vector<AnalyticsEvent> events;
        for (const auto& row : tx.exec_prepared("recent_events", AsLimit(limit))) {
            AnalyticsEvent event{row[0].as<std::string>(), row[1].as<std::string>(), std::nullopt,
                                 row[4].as<std::int64_t>()};
            if (!row[2].is_null()) {
                event.param = std::make_pair(row[2].as<std::string>(), row[3].as<std::string>());
            }
            events.push_back(std::move(event));
        }
        return events;
    });
}

bool PostgresStore::AddRun(const VerifiedRun& run) {
    return WithConnection("add run", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        // Empty hashes go in as NULL, which a unique column holds any number of times.
        const auto orNull = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
        return !tx.exec_prepared("add_run", run.runId, run.uid, run.score, run.hero, run.contentHash, run.createdAt,
                                 orNull(run.ticketHash), orNull(run.logHash), orNull(run.log), run.turn,
                                 orNull(run.daily))
                    .empty();
    });
}

std::optional<std::string> PostgresStore::FindRunId(const std::string& uid, std::int64_t score, int hero) {
    return WithConnection("find run", [&](pqxx::connection& c) -> std::optional<std::string> {
        pqxx::nontransaction tx(c);
        const pqxx::result rows = tx.exec_prepared("find_run_id", uid, score, hero);
        if (rows.empty()) {
            return std::nullopt;
        }
        return rows[0][0].as<std::string>();
    });
}

std::optional<PublicRun> PostgresStore::FindPublicRun(const std::string& runId) {
    return WithConnection("public run", [&](pqxx::connection& c) -> std::optional<PublicRun> {
        pqxx::nontransaction tx(c);
        const pqxx::result rows = tx.exec_prepared("public_run", runId);
        if (rows.empty()) {
            return std::nullopt;
        }
        return PublicRunFrom(rows[0]);
    });
}

bool PostgresStore::TakeDailyAttempt(const std::string& uid, const std::string& date) {
    return WithConnection("take daily attempt", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        return tx.exec_prepared("take_daily_attempt", uid, date).affected_rows() == 1;
    });
}

bool PostgresStore::HasDailyAttempt(const std::string& uid, const std::string& date) {
    return WithConnection("has daily attempt", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        return !tx.exec_prepared("has_daily_attempt", uid, date).empty();
    });
}

std::vector<PublicRun> PostgresStore::DailyTop(const std::string& date, std::size_t limit) {
    return WithConnection("daily top", [&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        std::vector<PublicRun> runs;
        for (const auto& row : tx.exec_prepared("daily_top", date, AsLimit(limit))) {
            runs.push_back(PublicRunFrom(row));
        }
        return runs;
    });
}

std::optional<DailyStanding> PostgresStore::DailyStandingOf(const std::string& uid, const std::string& date) {
    return WithConnection("daily standing", [&](pqxx::connection& c) -> std::optional<DailyStanding> {
        pqxx::nontransaction tx(c);
        const pqxx::result rows = tx.exec_prepared("daily_standing", uid, date);
        if (rows.empty()) {
            return std::nullopt;
        }
        return DailyStanding{rows[0][9].as<std::int64_t>(), RunFrom(rows[0])};
    });
}

void PostgresStore::Ping() {
    WithConnection("ping", [](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        tx.exec("SELECT 1");
    });
}

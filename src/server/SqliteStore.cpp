/*
 * Keeps the service's data in one SQLite file, over one connection that the threads share. The
 * constructor opens the file, creates missing tables, adds missing columns to runs and proves that
 * the file can be written, so the methods can rely on the schema. A method locks m_mutex, prepares
 * a Statement, binds its values in order and steps it; a batch of writes goes inside a
 * Transaction. SQLite errors become std::runtime_error, while a key already in use is an ordinary
 * false answer in the methods that pass Step a flag.
 */
#include "server/SqliteStore.h"

#include "server/PrivateFiles.h"
#include "server/RunSql.h"
#include "server/ShownName.h"
#include "server/StoredNode.h"

#include <sqlite3.h>

#include <ctime>
#include <stdexcept>

namespace {

// Runs at each open, and IF NOT EXISTS leaves existing tables as they are, so a column added here
// would not reach a store made earlier; new columns of runs go into kAddedRunColumns.
// nodes_by_score lets the best scores of a root be read in index order, and an AUTOINCREMENT seq
// is not reused, so it gives the order of the events.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS nodes (
    path  TEXT PRIMARY KEY,
    root  TEXT NOT NULL,
    key   TEXT NOT NULL,
    json  TEXT NOT NULL,
    score INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS nodes_by_score ON nodes (root, score, key);
CREATE TABLE IF NOT EXISTS accounts (
    uid           TEXT PRIMARY KEY,
    name          TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS refresh_tokens (
    token_hash TEXT PRIMARY KEY,
    uid        TEXT NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS achievements (
    uid     TEXT NOT NULL,
    id      TEXT NOT NULL,
    percent REAL NOT NULL,
    PRIMARY KEY (uid, id)
);
CREATE TABLE IF NOT EXISTS events (
    seq        INTEGER PRIMARY KEY AUTOINCREMENT,
    uid        TEXT NOT NULL,
    name       TEXT NOT NULL,
    param_name TEXT,
    param_json TEXT,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS runs (
    run_id     TEXT PRIMARY KEY,
    uid        TEXT NOT NULL,
    score      INTEGER NOT NULL,
    hero       INTEGER NOT NULL,
    content    TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS runs_by_player ON runs (uid, score, hero);
CREATE TABLE IF NOT EXISTS daily_attempts (
    uid      TEXT NOT NULL,
    day      TEXT NOT NULL,
    taken_at INTEGER NOT NULL,
    PRIMARY KEY (uid, day)
);
CREATE TABLE IF NOT EXISTS store_check (
    id         INTEGER PRIMARY KEY,
    checked_at INTEGER NOT NULL
);
)sql";

// The columns of runs that stores made before them lack, added in place.
// SQLite has no ADD COLUMN IF NOT EXISTS, so each is added only when the
// table does not have it.
struct RunColumn {
    // Name and type are pasted into the ALTER TABLE text, where SQL takes no bound values, so they
    // must stay constants.
    const char* name;
    const char* type;
};
// New stores get these columns the same way, since kSchema leaves them out. Existing rows read
// NULL there, or 0 for turn: SQLite adds a NOT NULL column only with a default that is not NULL.
constexpr RunColumn kAddedRunColumns[] = {
    {"ticket_hash", "TEXT"}, {"log_hash", "TEXT"}, {"log", "TEXT"}, {"turn", "INTEGER NOT NULL DEFAULT 0"},
    {"daily", "TEXT"},
};
constexpr const char* kHasRunColumn = "SELECT count(*) FROM pragma_table_info('runs') WHERE name = ?";
// Run once the columns are there, as the indexes name them. The unique ones let a ticket hash or a
// log hash stand for one run only, but allow any number of NULLs.
constexpr const char* kRunIndexes = R"sql(
CREATE UNIQUE INDEX IF NOT EXISTS runs_by_ticket ON runs (ticket_hash);
CREATE UNIQUE INDEX IF NOT EXISTS runs_by_log ON runs (log_hash);
CREATE INDEX IF NOT EXISTS runs_by_daily ON runs (daily, score DESC, created_at, run_id);
CREATE INDEX IF NOT EXISTS runs_by_player_day ON runs (uid, daily, score DESC, created_at, run_id);
)sql";

// One prepared statement, bound by position from 1 and finalized on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            Fail("prepare");
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be bound. Calls fill the
    // placeholders from left to right, as m_index goes up by one with each.
    Statement& Bind(const std::string& text) {
        Check(sqlite3_bind_text(m_stmt, ++m_index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // A plain int would fit this overload and the double one equally well and not compile, hence
    // the casts to std::int64_t at the calls.
    Statement& Bind(std::int64_t value) {
        Check(sqlite3_bind_int64(m_stmt, ++m_index, value));
        return *this;
    }
    Statement& Bind(double value) {
        Check(sqlite3_bind_double(m_stmt, ++m_index, value));
        return *this;
    }
    Statement& BindNull() {
        Check(sqlite3_bind_null(m_stmt, ++m_index));
        return *this;
    }
    // An empty text as NULL, which a unique column holds any number of times.
    Statement& BindOrNull(const std::string& text) { return text.empty() ? BindNull() : Bind(text); }
    // True while there is a row; false when done. A constraint violation throws unless `constraint` takes it.
    bool Step(bool* constraint = nullptr) {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        // The low byte of an extended code is the basic one: SQLITE_CONSTRAINT_UNIQUE is 2067, and
        // 2067 & 0xff = 19, which is SQLITE_CONSTRAINT. Step does not clear the flag, so the
        // caller starts it at false.
        if (constraint && (rc & 0xff) == SQLITE_CONSTRAINT) {
            *constraint = true;
            return false;
        }
        Fail("step");
        return false;
    }
    std::string Text(int column) const {
        // The text is fetched before its length, because the fetch may convert the value and the
        // length is that of the result. NULL reads as "", so use IsNull where the two differ.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : "";
    }
    bool IsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double Real(int column) const { return sqlite3_column_double(m_stmt, column); }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) {
            Fail("bind");
        }
    }
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string("sqlite ") + what + ": " + sqlite3_errmsg(m_db));
    }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    int m_index = 0;
};

// The run in columns 0 to 8 of `row` (the order of TAPCRAWL_SQL_PUBLIC_RUNS).
VerifiedRun RunFrom(const Statement& row) {
    VerifiedRun run;
    run.runId = row.Text(0);
    run.uid = row.Text(1);
    run.score = row.Int(2);
    run.hero = static_cast<int>(row.Int(3));
    run.contentHash = row.Text(4);
    run.createdAt = row.Int(5);
    run.turn = static_cast<int>(row.Int(6));
    run.daily = row.Text(7);
    run.log = row.Text(8);
    return run;
}

// Columns 9 and 10 are the score record and the account name; NULL arrives as "", which
// ShownName::Of takes for none. A row of DailyStandingOf has a number in column 9 instead, so it
// goes through RunFrom only.
PublicRun PublicRunFrom(const Statement& row) { return {RunFrom(row), ShownName::Of(row.Text(9), row.Text(10))}; }

// Runs a group of statements as one transaction, rolled back unless committed.
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so another process cannot change what the
    // transaction has read before it writes. When BEGIN throws, the destructor does not run and
    // there is nothing to roll back.
    explicit Transaction(sqlite3* db) : m_db(db) { Run("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!m_done) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Run("COMMIT");
        // Set only after COMMIT worked, so that the destructor rolls back a failed one.
        m_done = true;
    }

private:
    void Run(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("sqlite ") + sql + ": " + sqlite3_errmsg(m_db));
        }
    }
    sqlite3* m_db;
    bool m_done = false;
};

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file) {
    PrivateFiles::Prepare(file);
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open still gives a handle, which holds the message and has to be closed; it is
        // null only when there was no memory for it.
        const std::string error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open the database " + file.string() + ": " + error);
    }
    try {
        // Set first, so that the steps below also wait up to 5 seconds for another connection's
        // lock instead of failing at once.
        sqlite3_busy_timeout(m_db, 5000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec(kSchema);
        // Two processes that open the same old store take turns here, so the second sees the
        // columns of the first and does not add them again.
        Transaction migration(m_db);
        for (const RunColumn& column : kAddedRunColumns) {
            Statement has(m_db, kHasRunColumn);
            has.Bind(std::string(column.name));
            if (has.Step() && has.Int(0) == 0) {
                Exec((std::string("ALTER TABLE runs ADD COLUMN ") + column.name + " " + column.type).c_str());
            }
        }
        Exec(kRunIndexes);
        {
            // A store that cannot be written is refused now, not at the first player's write.
            Statement check(m_db, "INSERT INTO store_check (id, checked_at) VALUES (1, ?) "
                                  "ON CONFLICT (id) DO UPDATE SET checked_at = excluded.checked_at");
            check.Bind(static_cast<std::int64_t>(std::time(nullptr))).Step();
        }
        migration.Commit();
    } catch (const std::exception& e) {
        // Unwinding has already rolled back migration and finalized the statements, which
        // sqlite3_close needs. The close is done here because the destructor does not run for a
        // constructor that throws.
        sqlite3_close(m_db);
        throw std::runtime_error("cannot use the database " + file.string() + ": " + e.what());
    }
}

SqliteStore::~SqliteStore() { sqlite3_close(m_db); }

// Takes no lock itself; the constructor calls it while no other thread can have the store yet.
// SQLite allocates message, so the text is copied before sqlite3_free.
void SqliteStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string error = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw std::runtime_error(error);
    }
}

std::optional<std::string> SqliteStore::ReadNode(const std::string& path) {
    // Locked before the statement is made, here and in the methods below, so the statement is
    // finalized while the lock is still held. The lock also keeps sqlite3_errmsg, which belongs to
    // the connection, from reporting another thread's error.
    std::lock_guard lock(m_mutex);
    Statement read(m_db, "SELECT json FROM nodes WHERE path = ?");
    read.Bind(path);
    if (!read.Step()) {
        return std::nullopt;
    }
    return read.Text(0);
}

void SqliteStore::WriteNode(const std::string& path, const std::string& json) {
    // Worked out before the lock, so that other threads do not wait for it. For a path already
    // stored only json and score change; root and key stay as first written.
    const StoredNode node = StoredNode::Of(path, json);
    std::lock_guard lock(m_mutex);
    Statement write(m_db,
                    "INSERT INTO nodes (path, root, key, json, score) VALUES (?, ?, ?, ?, ?) "
                    "ON CONFLICT (path) DO UPDATE SET json = excluded.json, score = excluded.score");
    write.Bind(path).Bind(node.root).Bind(node.key).Bind(json).Bind(node.score).Step();
}

std::vector<std::pair<std::string, std::string>> SqliteStore::Children(const std::string& root, std::size_t limit) {
    std::lock_guard lock(m_mutex);
    Statement read(m_db, "SELECT key, json FROM nodes WHERE root = ? AND key <> '' ORDER BY key LIMIT ?");
    // A size above INT64_MAX would turn negative in the cast, and SQLite takes a negative LIMIT as
    // no limit.
    read.Bind(root).Bind(static_cast<std::int64_t>(std::min<std::size_t>(limit, static_cast<std::size_t>(INT64_MAX))));
    std::vector<std::pair<std::string, std::string>> children;
    while (read.Step()) {
        children.emplace_back(read.Text(0), read.Text(1));
    }
    return children;
}

// With scores 10, 20 and 30 and a limit of 2, the inner query picks 30 and 20 and the outer one
// returns 20, 30. Among equal scores at the cut the greater keys stay.
std::vector<std::pair<std::string, std::string>> SqliteStore::ScoresByScore(std::size_t limitToLast) {
    std::lock_guard lock(m_mutex);
    // The highest `limit` rows, then turned back into ascending order.
    Statement read(m_db,
                   "SELECT key, json FROM (SELECT key, json, score FROM nodes WHERE root = 'scores' AND key <> '' "
                   "ORDER BY score DESC, key DESC LIMIT ?) ORDER BY score ASC, key ASC");
    read.Bind(static_cast<std::int64_t>(limitToLast));
    std::vector<std::pair<std::string, std::string>> children;
    while (read.Step()) {
        children.emplace_back(read.Text(0), read.Text(1));
    }
    return children;
}

// False when the uid or the name is taken. The insert itself decides, so two sign-ups for one name
// cannot both succeed.
bool SqliteStore::CreateAccount(const StoredAccount& account) {
    std::lock_guard lock(m_mutex);
    Statement insert(m_db, "INSERT INTO accounts (uid, name, password_hash) VALUES (?, ?, ?)");
    bool taken = false;
    insert.Bind(account.uid).Bind(account.name).Bind(account.passwordHash).Step(&taken);
    return !taken;
}

// The query must have one placeholder and select uid, name and password_hash in this order.
std::optional<StoredAccount> SqliteStore::FindAccount(const char* sql, const std::string& value) {
    std::lock_guard lock(m_mutex);
    Statement read(m_db, sql);
    read.Bind(value);
    if (!read.Step()) {
        return std::nullopt;
    }
    return StoredAccount{read.Text(0), read.Text(1), read.Text(2)};
}

std::optional<StoredAccount> SqliteStore::FindAccountByName(const std::string& name) {
    return FindAccount("SELECT uid, name, password_hash FROM accounts WHERE name = ?", name);
}

std::optional<StoredAccount> SqliteStore::FindAccountByUid(const std::string& uid) {
    return FindAccount("SELECT uid, name, password_hash FROM accounts WHERE uid = ?", uid);
}

void SqliteStore::AddRefreshToken(const std::string& tokenHash, const std::string& uid, std::int64_t expiresAt) {
    std::lock_guard lock(m_mutex);
    Statement insert(m_db, "INSERT INTO refresh_tokens (token_hash, uid, expires_at) VALUES (?, ?, ?)");
    insert.Bind(tokenHash).Bind(uid).Bind(expiresAt).Step();
}

// Reading and deleting are one statement, so a token can be taken only once, even by two callers
// at the same time. An expired one is deleted too but gives none: expiresAt 100 is expired at now
// 100 and still good at 99.
std::optional<std::string> SqliteStore::TakeRefreshToken(const std::string& tokenHash, std::int64_t now) {
    std::lock_guard lock(m_mutex);
    Statement take(m_db, "DELETE FROM refresh_tokens WHERE token_hash = ? RETURNING uid, expires_at");
    take.Bind(tokenHash);
    if (!take.Step()) {
        return std::nullopt;
    }
    std::string uid = take.Text(0);
    const std::int64_t expiresAt = take.Int(1);
    // Steps to the end, where the delete commits, so that a failing commit throws here and is not
    // lost when the statement is finalized.
    while (take.Step()) {
    }
    if (expiresAt <= now) {
        return std::nullopt;
    }
    return uid;
}

// The percentage does not go back: with 40 stored, a report of 25 leaves 40 and one of 60 makes it
// 60.
void SqliteStore::ReportAchievement(const std::string& uid, const std::string& id, double percent) {
    std::lock_guard lock(m_mutex);
    Statement upsert(m_db,
                     "INSERT INTO achievements (uid, id, percent) VALUES (?, ?, ?) ON CONFLICT (uid, id) "
                     "DO UPDATE SET percent = max(percent, excluded.percent)");
    upsert.Bind(uid).Bind(id).Bind(percent).Step();
}

std::map<std::string, double> SqliteStore::Achievements(const std::string& uid) {
    std::lock_guard lock(m_mutex);
    Statement read(m_db, "SELECT id, percent FROM achievements WHERE uid = ?");
    read.Bind(uid);
    std::map<std::string, double> achievements;
    while (read.Step()) {
        achievements[read.Text(0)] = read.Real(1);
    }
    return achievements;
}

// Stores the whole batch or none of it: when an insert throws, the transaction rolls back, still
// under the lock. Without it each insert would commit and sync on its own.
void SqliteStore::AddEvents(const std::vector<AnalyticsEvent>& events) {
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db);
    for (const AnalyticsEvent& event : events) {
        Statement insert(m_db,
                         "INSERT INTO events (uid, name, param_name, param_json, created_at) VALUES (?, ?, ?, ?, ?)");
        insert.Bind(event.uid).Bind(event.name);
        if (event.param) {
            insert.Bind(event.param->first).Bind(event.param->second);
        } else {
            insert.BindNull().BindNull();
        }
        insert.Bind(event.createdAt).Step();
    }
    transaction.Commit();
}

std::vector<AnalyticsEvent> SqliteStore::RecentEvents(std::size_t limit) {
    std::lock_guard lock(m_mutex);
    Statement read(m_db,
                   "SELECT uid, name, param_name, param_json, created_at FROM events ORDER BY seq DESC LIMIT ?");
    read.Bind(static_cast<std::int64_t>(limit));
    std::vector<AnalyticsEvent> events;
    while (read.Step()) {
        AnalyticsEvent event{read.Text(0), read.Text(1), std::nullopt, read.Int(4)};
        // AddEvents writes the parameter's name and value as NULL together, so the name alone
        // tells whether there is one.
        if (!read.IsNull(2)) {
            event.param = std::make_pair(read.Text(2), read.Text(3));
        }
        events.push_back(std::move(event));
    }
    return events;
}

// False when the run id, ticket hash or log hash is already stored. Empty hashes go in as NULL, so
// runs without them do not collide in the unique indexes.
bool SqliteStore::AddRun(const VerifiedRun& run) {
    std::lock_guard lock(m_mutex);
    Statement insert(m_db,
                     "INSERT INTO runs (run_id, uid, score, hero, content, created_at, ticket_hash, log_hash, log, "
                     "turn, daily) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(run.runId).Bind(run.uid).Bind(run.score).Bind(static_cast<std::int64_t>(run.hero));
    insert.Bind(run.contentHash).Bind(run.createdAt).BindOrNull(run.ticketHash).BindOrNull(run.logHash);
    insert.BindOrNull(run.log).Bind(static_cast<std::int64_t>(run.turn)).BindOrNull(run.daily);
    bool counted = false;
    insert.Step(&counted);
    return !counted;
}

// The expression log IS NULL is 0 for a run with a log and 1 without, so runs with a log come
// first, then the oldest, then the lowest id. FindPublicRun answers only for runs with a log, so
// this prefers an id that it can find.
std::optional<std::string> SqliteStore::FindRunId(const std::string& uid, std::int64_t score, int hero) {
    std::lock_guard lock(m_mutex);
    Statement read(m_db, "SELECT run_id FROM runs WHERE uid = ? AND score = ? AND hero = ? "
                         "ORDER BY log IS NULL, created_at, run_id LIMIT 1");
    read.Bind(uid).Bind(score).Bind(static_cast<std::int64_t>(hero));
    if (!read.Step()) {
        return std::nullopt;
    }
    return read.Text(0);
}

std::optional<PublicRun> SqliteStore::FindPublicRun(const std::string& runId) {
    std::lock_guard lock(m_mutex);
    Statement read(m_db, TAPCRAWL_SQL_PUBLIC_RUNS "WHERE r.run_id = ? AND r.log IS NOT NULL");
    read.Bind(runId);
    if (!read.Step()) {
        return std::nullopt;
    }
    return PublicRunFrom(read);
}

// The primary key (uid, day) decides: the first insert gives true and a repeat false, with no
// check beforehand that a second call could slip past.
bool SqliteStore::TakeDailyAttempt(const std::string& uid, const std::string& date) {
    std::lock_guard lock(m_mutex);
    Statement insert(m_db, "INSERT INTO daily_attempts (uid, day, taken_at) VALUES (?, ?, ?)");
    bool taken = false;
    insert.Bind(uid).Bind(date).Bind(static_cast<std::int64_t>(std::time(nullptr))).Step(&taken);
    return !taken;
}

bool SqliteStore::HasDailyAttempt(const std::string& uid, const std::string& date) {
    std::lock_guard lock(m_mutex);
    Statement read(m_db, "SELECT 1 FROM daily_attempts WHERE uid = ? AND day = ?");
    read.Bind(uid).Bind(date);
    return read.Step();
}

std::vector<PublicRun> SqliteStore::DailyTop(const std::string& date, std::size_t limit) {
    std::lock_guard lock(m_mutex);
    Statement read(m_db, TAPCRAWL_SQL_PUBLIC_RUNS "WHERE r.daily = ?" TAPCRAWL_SQL_DAILY_ORDER "LIMIT ?");
    read.Bind(date).Bind(static_cast<std::int64_t>(std::min<std::size_t>(limit, static_cast<std::size_t>(INT64_MAX))));
    std::vector<PublicRun> runs;
    while (read.Step()) {
        runs.push_back(PublicRunFrom(read));
    }
    return runs;
}

// The table allows several runs per player and day; LIMIT 1 takes the first in the daily order.
// Columns 0 to 8 are that run and column 9 is the standing's number. None when the player has no
// run for the day.
std::optional<DailyStanding> SqliteStore::DailyStandingOf(const std::string& uid, const std::string& date) {
    std::lock_guard lock(m_mutex);
    Statement read(m_db,
                   TAPCRAWL_SQL_DAILY_STANDING "WHERE r.uid = ? AND r.daily = ?" TAPCRAWL_SQL_DAILY_ORDER "LIMIT 1");
    read.Bind(uid).Bind(date);
    if (!read.Step()) {
        return std::nullopt;
    }
    return DailyStanding{read.Int(9), RunFrom(read)};
}

// Throws when the connection cannot run a statement. It waits for m_mutex like the other calls, so
// a long query holds it up.
void SqliteStore::Ping() {
    std::lock_guard lock(m_mutex);
    Statement ping(m_db, "SELECT 1");
    ping.Step();
}

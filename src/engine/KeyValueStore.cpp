/*
 * Keeps integer and text values by key in a one-table SQLite database and answers typed reads from
 * it. The constructor tries the given file, then a fresh one after moving a bad file aside, then
 * memory. Each read or write borrows a cached statement through a Query, which fetches it from
 * Prepared and resets it when the scope ends. The connection, the statement cache and the
 * known-empty flag are shared state: OpenAt replaces all three together, and statements have to be
 * finalized before their connection closes. Batch brackets writes by counting its nesting in the
 * store.
 */
#include "engine/KeyValueStore.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// On failure SQLite leaves the pointer null, so the result is an empty Statement that the caller
// must test before stepping.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

// Every page of the database reads back as it should.
bool PassesQuickCheck(sqlite3* db) {
    const Statement check = Prepare(db, "PRAGMA quick_check;");
    // The string view is compared while the statement still holds the row, since the column text
    // belongs to the statement and goes with it.
    return check && sqlite3_step(check.get()) == SQLITE_ROW &&
           std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) == "ok";
}

// The length is passed explicitly, so the view needs no terminator, and SQLITE_TRANSIENT makes
// SQLite copy the bytes, so the view may end before the statement runs. Parameter indexes start at
// 1.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// By KeyValueStore::eQuery.
constexpr const char* kQuerySql[] = {
    "SELECT 1 FROM prefs WHERE key = ?1;",
    "SELECT int_value FROM prefs WHERE key = ?1 AND int_value IS NOT NULL;",
    "SELECT text_value FROM prefs WHERE key = ?1 AND text_value IS NOT NULL;",
    "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3);",
    "DELETE FROM prefs WHERE key = ?1;",
    "SELECT 1 FROM prefs LIMIT 1;",
    "DELETE FROM prefs;",
};

// Whole seconds since the epoch, so two calls within one second give the same text; MoveAside adds
// a counter for that case.
std::string Timestamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace

// One use of a kept statement. When the use ends the statement is reset and
// its parameters cleared, so that no read stays open (holding the file's lock)
// and no value bound for one write is left over for the next.
class KeyValueStore::Query {
public:
    Query(const KeyValueStore& store, eQuery query) : m_statement(store.Prepared(query)) {}
    ~Query() {
        if (m_statement) {
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
        }
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    sqlite3_stmt* Get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement;
};

std::filesystem::path KeyValueStore::DefaultDataDir() {
    // A variable that is set but empty counts as unset, which keeps the result from becoming a
    // relative path. With XDG_DATA_HOME=/data the answer is /data/tapcrawl, whatever HOME says.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "tapcrawl";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "tapcrawl";
    }
    return std::filesystem::current_path() / "tapcrawl-data";
}

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : m_file(file) {
    std::error_code ignored;
    // A failure here is not reported on its own: the open that follows fails too and supplies the
    // message.
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::string error;
    if (OpenAt(file, error)) {
        return;
    }
    // Moving aside only makes sense when there is a file. If none exists, the folder itself is
    // unusable and the code goes straight to memory.
    if (std::filesystem::exists(file, ignored)) {
        MoveAside(error);
        if (OpenAt(file, error)) {
            return;
        }
    }
    Log::Write("Key-value store " + file.string() + " cannot be created (" + error + "); settings last for this run only");
    // m_file keeps the requested path even now, so File() names a file that this store is not
    // using.
    m_inMemory = true;
    OpenAt(kInMemoryFile, error);
}

KeyValueStore::~KeyValueStore() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements, hence
    // this order.
    FinalizeQueries();
    sqlite3_close(m_db);
}

sqlite3_stmt* KeyValueStore::Prepared(eQuery query) const {
    // Catches a query added to eQuery without its SQL text, but not two texts in the wrong order:
    // the enum value is the index into the array.
    static_assert(std::size(kQuerySql) == static_cast<std::size_t>(eQuery::Count));
    // A reference to the cache slot, so preparing below fills the cache itself. A failed prepare
    // leaves the slot null, and the next call tries again.
    sqlite3_stmt*& statement = m_queries[static_cast<std::size_t>(query)];
    if (!statement && m_db) {
        sqlite3_prepare_v3(m_db, kQuerySql[static_cast<std::size_t>(query)], -1, SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr);
    }
    return statement;
}

void KeyValueStore::FinalizeQueries() {
    for (sqlite3_stmt*& statement : m_queries) {
        sqlite3_finalize(statement);
        // A null slot makes Prepared compile the statement anew for the next connection;
        // finalizing a null one does nothing.
        statement = nullptr;
    }
}

bool KeyValueStore::OpenAt(const std::filesystem::path& file, std::string& error) {
    m_private = m_knownEmpty = false;
    FinalizeQueries();
    sqlite3_close(m_db);
    m_db = nullptr;
    // A file this open creates is ours and empty: there is nothing to check.
    std::error_code missing;
    // Has to be asked before the open, which creates a missing file and would make every file look
    // old.
    const bool created = file == kInMemoryFile || !std::filesystem::exists(file, missing);
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it carries the message,
        // which is copied before the close below frees it.
        error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a statement gives up as busy.
    sqlite3_busy_timeout(m_db, 2000);
    // Reading the schema and checking the pages tells a store from any other file.
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);";
    char* message = nullptr;
    // Opening alone does not read the file, so content that is no database first shows up as an
    // error here.
    if (sqlite3_exec(m_db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    if (!created && !PassesQuickCheck(m_db)) {
        error = "the file is damaged";
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // A fresh in-memory database is private to this connection and empty.
    m_private = file == kInMemoryFile;
    m_knownEmpty = m_private;
    return true;
}

// Runs after a failed OpenAt, which has already closed its connection, so the file is not held
// open here while it is renamed.
void KeyValueStore::MoveAside(const std::string& reason) {
    std::filesystem::path aside = m_file;
    // Appends to the file name and so stays in the same folder. If
    // player.sqlite.unreadable-1700000000 is taken, the loop tries the same name with -1, then -2.
    aside += ".unreadable-" + Timestamp();
    std::error_code error;
    for (int n = 1; std::filesystem::exists(aside, error); ++n) {
        aside = m_file;
        aside += ".unreadable-" + Timestamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(m_file, aside, error);
    // A leftover journal belongs to the old file; it must not be applied to the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = m_file;
        side += suffix;
        if (std::filesystem::exists(side, error)) {
            std::filesystem::path sideAside = aside;
            // The side file keeps its suffix after the new name, so it still matches the database
            // it belongs to.
            sideAside += suffix;
            std::filesystem::rename(side, sideAside, error);
        }
    }
    Log::Write("Key-value store " + m_file.string() + " is not readable (" + reason + "); moved aside to " +
               aside.string() + ", starting with defaults");
}

void KeyValueStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Log::Write(std::string("Key-value store error: ") + (message ? message : sqlite3_errmsg(m_db)));
    }
    sqlite3_free(message);
}

bool KeyValueStore::IsEmpty() const {
    if (m_knownEmpty) {
        return true;
    }
    const Query any(*this, eQuery::AnyKey);
    return sqlite3_step(any.Get()) != SQLITE_ROW;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    if (m_knownEmpty) {
        return false;
    }
    const Query query(*this, eQuery::HasKey);
    BindText(query.Get(), 1, key);
    return sqlite3_step(query.Get()) == SQLITE_ROW;
}

std::optional<std::int64_t> KeyValueStore::GetInt(std::string_view key) const {
    if (m_knownEmpty) {
        return std::nullopt;
    }
    const Query query(*this, eQuery::GetInt);
    BindText(query.Get(), 1, key);
    // No row means the key is missing or holds text only, as the query skips null integers.
    if (sqlite3_step(query.Get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return sqlite3_column_int64(query.Get(), 0);
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
    if (m_knownEmpty) {
        return std::nullopt;
    }
    const Query query(*this, eQuery::GetString);
    BindText(query.Get(), 1, key);
    if (sqlite3_step(query.Get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.Get(), 0));
    // Taking the byte count keeps text with embedded zero bytes whole. The copy is made before the
    // Query's destructor resets the statement and invalidates the pointer.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(query.Get(), 0)));
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    const auto value = GetInt(key);
    return value ? static_cast<int>(*value) : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto value = GetString(key);
    return value ? std::move(*value) : std::string(fallback);
}

// Replaces the whole row, so a key holds one kind of value at a time: SetInt("gold", 5) after
// SetString("gold", "x") leaves 5 and a null text, and GetString then finds nothing. A parameter
// not bound here is null because the previous Query cleared its bindings.
void KeyValueStore::Write(std::string_view key, const std::optional<std::int64_t>& number,
                          const std::optional<std::string_view>& text) {
    // Even a write that fails may have left a row behind in a transaction.
    m_knownEmpty = false;
    const Query query(*this, eQuery::Write);
    BindText(query.Get(), 1, key);
    if (number) {
        sqlite3_bind_int64(query.Get(), 2, *number);
    }
    if (text) {
        BindText(query.Get(), 3, *text);
    }
    if (sqlite3_step(query.Get()) != SQLITE_DONE) {
        Log::Write("Key-value store error: " + std::string(sqlite3_errmsg(m_db)));
    }
}

void KeyValueStore::SetInt(std::string_view key, std::int64_t value) { Write(key, value, std::nullopt); }

void KeyValueStore::SetString(std::string_view key, std::string_view value) { Write(key, std::nullopt, value); }

void KeyValueStore::DeleteKey(std::string_view key) {
    const Query query(*this, eQuery::DeleteKey);
    BindText(query.Get(), 1, key);
    sqlite3_step(query.Get());
}

void KeyValueStore::Clear() {
    // Emptying a table costs far more than looking into it, and a store is often empty already.
    if (IsEmpty()) {
        return;
    }
    const Query query(*this, eQuery::Clear);
    if (sqlite3_step(query.Get()) != SQLITE_DONE) {
        Log::Write("Key-value store error: " + std::string(sqlite3_errmsg(m_db)));
        return;
    }
    // Only a private database can be remembered as empty; another process could write to a file at
    // any moment. The next Write drops the flag again.
    m_knownEmpty = m_private;
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : m_store(store) {
    // Only the outermost batch opens the transaction, as SQLite does not nest BEGIN. With two
    // nested batches the depth goes 1, 2, 1, 0, and the commit comes at 0. IMMEDIATE takes the
    // write lock at the start instead of at the first write.
    if (m_store.m_batchDepth++ == 0) {
        m_store.Exec("BEGIN IMMEDIATE;");
    }
}

KeyValueStore::Batch::~Batch() {
    if (--m_store.m_batchDepth == 0) {
        m_store.Exec("COMMIT;");
    }
}

#pragma once

#include <filesystem>
#include <string>

// A store of one test's own: a new SQLite file in a new temporary folder, or a
// new database in the PostgreSQL cluster that TAPCRAWL_TEST_PG names. Both are
// removed when the test ends, so tests may run side by side.
class TestDatabase {
public:
    enum class eKind { Sqlite, Postgres };

    static constexpr const char* kPostgresVariable = "TAPCRAWL_TEST_PG";

    // Why a kind cannot be used here ("" when it can): PostgreSQL needs the variable.
    static std::string Unavailable(eKind kind);
    static const char* Name(eKind kind) { return kind == eKind::Sqlite ? "Sqlite" : "Postgres"; }

    explicit TestDatabase(eKind kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // "sqlite:PATH" or "postgresql://...", for OpenStore and `tapcrawl-server --db`.
    const std::string& Url() const { return m_url; }

private:
    eKind m_kind;
    std::filesystem::path m_folder;
    std::string m_database;
    std::string m_url;
};

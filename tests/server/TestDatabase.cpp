/*
 * Gives a test a database of its own and removes it afterwards: a SQLite file in a new temp
 * folder, or a PostgreSQL database created on the cluster named by the environment. For PostgreSQL
 * the constructor connects to the cluster URL to create the database, then offers the same URL
 * with the new name; the destructor connects to the cluster URL again to drop it.
 */
#include "TestDatabase.h"

#include <pqxx/pqxx>

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace {

std::string RandomSuffix() {
    std::random_device device;
    std::uniform_int_distribution<std::uint64_t> draw;
    const std::uint64_t value = draw(device);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    // Goes from the top four bits down, so the text always has 16 digits and keeps leading zeros.
    for (int shift = 60; shift >= 0; shift -= 4) {
        text += kHex[(value >> shift) & 0xf];
    }
    return text;
}

std::string ClusterUrl() {
    const char* url = std::getenv(TestDatabase::kPostgresVariable);
    return url ? url : "";
}

// The same URL with its database name replaced.
std::string WithDatabase(const std::string& url, const std::string& database) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) {
        throw std::runtime_error(std::string(TestDatabase::kPostgresVariable) + " is not a postgresql:// URL");
    }
    const auto query = url.find('?');
    const auto path = url.find('/', scheme + 3);
    const std::string authority = url.substr(0, path < query ? path : query);
    return authority + "/" + database + (query == std::string::npos ? "" : url.substr(query));
}

void Exec(const std::string& url, const std::string& sql) {
    pqxx::connection connection(url);
    // PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a transaction block, so an
    // ordinary work object would fail here.
    pqxx::nontransaction tx(connection);
    tx.exec(sql);
}

}  // namespace

std::string TestDatabase::Unavailable(eKind kind) {
    if (kind == eKind::Postgres && ClusterUrl().empty()) {
        return std::string("PostgreSQL store not tested: set ") + kPostgresVariable +
               " (scripts/pg-test-cluster run ctest --preset default)";
    }
    return "";
}

TestDatabase::TestDatabase(eKind kind) : m_kind(kind) {
    if (kind == eKind::Sqlite) {
        m_folder = std::filesystem::temp_directory_path() / ("tapcrawl-store-" + RandomSuffix());
        std::filesystem::create_directories(m_folder);
        m_url = "sqlite:" + (m_folder / "store.sqlite").string();
        return;
    }
    // Names are made here of letters and hex digits only, so quoting them is safe.
    m_database = "tapcrawl_test_" + RandomSuffix();
    Exec(ClusterUrl(), "CREATE DATABASE \"" + m_database + "\"");
    m_url = WithDatabase(ClusterUrl(), m_database);
}

TestDatabase::~TestDatabase() {
    try {
        if (m_kind == eKind::Sqlite) {
            std::filesystem::remove_all(m_folder);
        } else {
            // FORCE ends connections still open to the database, which would otherwise make the
            // drop fail.
            Exec(ClusterUrl(), "DROP DATABASE IF EXISTS \"" + m_database + "\" WITH (FORCE)");
        }
    } catch (const std::exception&) {
        // A throwaway cluster or temp folder; what cannot be removed now goes with it.
    }
}

#include "server/PostgresConnectionPool.h"

#include <stdexcept>
#include <utility>

namespace {

// "postgresql://user:secret@host:port/db?x=y" → "postgresql://host:port/db".
std::string WhereOf(const std::string& url) {
    const auto scheme = url.find("://");
    const std::string plain = url.substr(0, url.find('?'));
    const auto at = plain.rfind('@');
    if (scheme == std::string::npos || at == std::string::npos || at < scheme) {
        return plain;
    }
    return plain.substr(0, scheme + 3) + plain.substr(at + 1);
}

}  // namespace

PostgresConnectionPool::Lease::Lease(PostgresConnectionPool& pool) : m_pool(pool), m_connection(pool.Acquire()) {}

PostgresConnectionPool::Lease::~Lease() { m_pool.Release(std::move(m_connection)); }

PostgresConnectionPool::PostgresConnectionPool(std::string url, std::size_t size, SetupDelegate setup)
    : m_url(std::move(url)), m_where(WhereOf(m_url)), m_size(size), m_setup(std::move(setup)) {
    if (m_size == 0) {
        throw std::invalid_argument("a connection pool needs room for at least one connection");
    }
    // Release never allocates, so giving a connection back cannot fail.
    m_idle.reserve(m_size);
}

std::unique_ptr<pqxx::connection> PostgresConnectionPool::Acquire() {
    {
        std::unique_lock lock(m_mutex);
        m_released.wait(lock, [this] { return !m_idle.empty() || m_open < m_size; });
        if (!m_idle.empty()) {
            auto connection = std::move(m_idle.back());
            m_idle.pop_back();
            return connection;
        }
        ++m_open;
    }
    try {
        return Connect();
    } catch (...) {
        Release(nullptr);
        throw;
    }
}

// A null or closed connection frees its place for a new one.
void PostgresConnectionPool::Release(std::unique_ptr<pqxx::connection> connection) {
    {
        std::lock_guard lock(m_mutex);
        if (connection && connection->is_open()) {
            m_idle.push_back(std::move(connection));
        } else {
            --m_open;
        }
    }
    m_released.notify_one();
}

std::unique_ptr<pqxx::connection> PostgresConnectionPool::Connect() const {
    try {
        auto connection = std::make_unique<pqxx::connection>(m_url);
        connection->set_client_encoding("UTF8");
        if (m_setup) {
            m_setup(*connection);
        }
        return connection;
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot connect to the database " + m_where + ": " + e.what());
    }
}

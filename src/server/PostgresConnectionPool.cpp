#include "server/PostgresConnectionPool.h"

#include <sys/socket.h>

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

// The URL with libpq's connect timeout, unless it names one already.
std::string WithConnectTimeout(const std::string& url, int seconds) {
    if (url.find("connect_timeout=") != std::string::npos) {
        return url;
    }
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "connect_timeout=" + std::to_string(seconds);
}

}  // namespace

PostgresConnectionPool::Lease::Lease(PostgresConnectionPool& pool) : m_pool(pool), m_connection(pool.Acquire()) {
    m_pool.Lend(*m_connection);
}

PostgresConnectionPool::Lease::~Lease() { m_pool.Release(std::move(m_connection)); }

PostgresConnectionPool::PostgresConnectionPool(std::string url, std::size_t size, SetupDelegate setup,
                                               StoreTimeouts timeouts)
    : m_url(WithConnectTimeout(url, timeouts.connectSeconds)), m_where(WhereOf(url)), m_size(size),
      m_setup(std::move(setup)), m_timeouts(timeouts) {
    if (m_size == 0) {
        throw std::invalid_argument("a connection pool needs room for at least one connection");
    }
    // Release never allocates, so giving a connection back cannot fail.
    m_idle.reserve(m_size);
    m_watchdog = std::thread([this] { Watch(); });
}

PostgresConnectionPool::~PostgresConnectionPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    m_watchdog.join();
}

std::unique_ptr<pqxx::connection> PostgresConnectionPool::Acquire() {
    {
        std::unique_lock lock(m_mutex);
        // Every lease ends by its deadline, so a place comes free within one statement's time.
        const auto wait = std::chrono::milliseconds(m_timeouts.statementMilliseconds) +
                          std::chrono::seconds(m_timeouts.connectSeconds);
        if (!m_released.wait_for(lock, wait, [this] { return !m_idle.empty() || m_open < m_size; })) {
            throw std::runtime_error("no connection to the database " + m_where + " came free within " +
                                     std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) +
                                     " s");
        }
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
        m_lent.erase(connection.get());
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
        connection->set_variable("statement_timeout", std::to_string(m_timeouts.statementMilliseconds));
        if (m_setup) {
            m_setup(*connection);
        }
        return connection;
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot connect to the database " + m_where + ": " + e.what());
    }
}

void PostgresConnectionPool::Lend(pqxx::connection& connection) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_timeouts.statementMilliseconds) +
                          std::chrono::seconds(1);
    std::lock_guard lock(m_mutex);
    m_lent[&connection] = deadline;
}

void PostgresConnectionPool::Watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_stop.wait_for(lock, std::chrono::milliseconds(100));
        const auto now = Clock::now();
        for (auto it = m_lent.begin(); it != m_lent.end();) {
            if (it->second > now) {
                ++it;
                continue;
            }
            // The call blocked on this socket fails at once; its lease then drops the connection.
            if (const int socket = it->first->sock(); socket >= 0) {
                ::shutdown(socket, SHUT_RDWR);
            }
            it = m_lent.erase(it);
        }
    }
}

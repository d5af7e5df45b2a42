#pragma once

#include <pqxx/connection>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Up to a fixed number of open connections to one PostgreSQL database, shared
// by the threads of a server. A connection is opened on demand, set up once by
// the given function (prepared statements), lent to one caller at a time and
// closed when it broke.
class PostgresConnectionPool {
public:
    using SetupDelegate = std::function<void(pqxx::connection&)>;

    // One borrowed connection, given back when the lease ends.
    class Lease {
    public:
        explicit Lease(PostgresConnectionPool& pool);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        pqxx::connection& Connection() { return *m_connection; }

    private:
        PostgresConnectionPool& m_pool;
        std::unique_ptr<pqxx::connection> m_connection;
    };

    // Connects nothing yet; throws std::invalid_argument for a size of 0.
    PostgresConnectionPool(std::string url, std::size_t size, SetupDelegate setup);

    // The URL without user and password, for messages.
    const std::string& Where() const { return m_where; }

private:
    std::unique_ptr<pqxx::connection> Acquire();
    void Release(std::unique_ptr<pqxx::connection> connection);
    std::unique_ptr<pqxx::connection> Connect() const;

    std::string m_url;
    std::string m_where;
    std::size_t m_size;
    SetupDelegate m_setup;
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::vector<std::unique_ptr<pqxx::connection>> m_idle;
    std::size_t m_open = 0;
};

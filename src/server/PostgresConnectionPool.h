#pragma once

#include "server/StoreTimeouts.h"

#include <pqxx/connection>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Up to a fixed number of open connections to one PostgreSQL database, shared
// by the threads of a server. A connection is opened on demand, set up once by
// the given function (prepared statements), lent to one caller at a time and
// closed when it broke. Nothing waits forever: a connection comes within the
// connect timeout or the call fails, every new connection carries the
// statement timeout, and a lease held past that (the database stopped
// answering) has its socket shut, which fails the call and drops the connection.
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
    PostgresConnectionPool(std::string url, std::size_t size, SetupDelegate setup, StoreTimeouts timeouts = {});
    ~PostgresConnectionPool();
    PostgresConnectionPool(const PostgresConnectionPool&) = delete;
    PostgresConnectionPool& operator=(const PostgresConnectionPool&) = delete;

    // The URL without user and password, for messages.
    const std::string& Where() const { return m_where; }

private:
    using Clock = std::chrono::steady_clock;

    std::unique_ptr<pqxx::connection> Acquire();
    void Release(std::unique_ptr<pqxx::connection> connection);
    std::unique_ptr<pqxx::connection> Connect() const;
    void Lend(pqxx::connection& connection);
    void Watch();

    std::string m_url;
    std::string m_where;
    std::size_t m_size;
    SetupDelegate m_setup;
    StoreTimeouts m_timeouts;
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::vector<std::unique_ptr<pqxx::connection>> m_idle;
    std::size_t m_open = 0;
    // The connections lent out, with the time by which each must be back.
    std::map<pqxx::connection*, Clock::time_point> m_lent;
    bool m_stopping = false;
    std::condition_variable m_stop;
    std::thread m_watchdog;
};

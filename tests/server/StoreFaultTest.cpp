/*
 * Breaks a Postgres database under a running server and checks that requests fail within a time
 * limit and that service comes back afterwards. The fixture gives the server short store timeouts
 * and writes one record, which the tests read before, during or after the fault. One test locks
 * the table, which stalls reads but leaves the database answering; the other stops the database's
 * processes, which stalls everything. The health check has to tell the two apart: 200 in the first
 * case, 503 in the second.
 */
#include "server/ServerFixture.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time cannot upset the limits.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The parent of a process, from /proc; 0 when it cannot be read.
pid_t ParentOf(pid_t pid) {
    // Reads the name as one word, which suits a process whose name has no spaces. If a field fails
    // to parse, the stream turns false and the result is 0.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string comm;
    char state = 0;
    pid_t self = 0;
    pid_t parent = 0;
    stat >> self >> comm >> state >> parent;
    return stat ? parent : 0;
}

// Stops processes for as long as it lives, whatever way the test ends.
class Frozen {
public:
    explicit Frozen(std::vector<pid_t> pids) : m_pids(std::move(pids)) {
        for (const pid_t pid : m_pids) {
            ::kill(pid, SIGSTOP);
        }
    }
    ~Frozen() { Thaw(); }
    // Forgets the processes once they are resumed, so the destructor does nothing after an
    // explicit call and cannot signal a process id that has since been reused.
    void Thaw() {
        for (const pid_t pid : m_pids) {
            ::kill(pid, SIGCONT);
        }
        m_pids.clear();
    }

private:
    std::vector<pid_t> m_pids;
};

class StoreFaultTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here also keeps the test body from running, so the tests can count
    // on the server, the token and the stored record.
    void SetUp() override {
        if (const std::string why = TestDatabase::Unavailable(TestDatabase::eKind::Postgres); !why.empty()) {
            GTEST_SKIP() << why;
        }
        database = std::make_unique<TestDatabase>(TestDatabase::eKind::Postgres);
        ServerConfig config;
        // Short enough that a stalled call ends well inside the limits of two to five seconds that
        // the tests set.
        config.storeTimeouts.connectSeconds = 2;
        config.storeTimeouts.statementMilliseconds = 500;
        server = std::make_unique<ServerFixture>(database->Url(), config);
        // Far longer than the store timeouts, so what ends a stalled request is the server's own
        // error and not the client giving up.
        server->client->set_read_timeout(30, 0);
        std::tie(uid, token) = server->Anonymous();
        ASSERT_EQ(server->Put(Record(), R"({"display_name":"a","gold":1,"unlock_character_3":false})", token).status,
                  200);
    }

    std::string Record() const { return "/v1/db/users/" + uid; }

    // Declared before the server, so it is destroyed after it and the database outlives its user.
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<ServerFixture> server;
    std::string uid;
    std::string token;
};

TEST_F(StoreFaultTest, ALockedTableFailsTheRequestWithinTheStatementTimeout) {
    pqxx::connection locker(database->Url());
    pqxx::work lock(locker);
    // This lock mode conflicts with every other, so even a plain read waits. It is held until the
    // transaction ends, which is why the lock object stays open during the requests.
    lock.exec("LOCK TABLE nodes IN ACCESS EXCLUSIVE MODE");
    const auto start = Clock::now();
    const auto blocked = server->Get(Record(), token);
    EXPECT_GE(blocked.status, 500) << blocked.text;
    EXPECT_LT(SecondsSince(start), 3.0);
    // The store itself still answers, so the instance stays in service.
    EXPECT_EQ(server->Get("/healthz").status, 200);
    // Ends the transaction and with it the lock, so the same read must now succeed.
    lock.abort();
    EXPECT_EQ(server->Get(Record(), token).status, 200);
}

TEST_F(StoreFaultTest, AFrozenDatabaseFailsRequestsInTimeAndTakesTheInstanceOutOfService) {
    // The server's own backends, and the postmaster, so that new connections hang too.
    std::vector<pid_t> pids;
    {
        pqxx::connection look(database->Url());
        pqxx::nontransaction tx(look);
        // Leaves out the connection that asks, which closes at the end of this block before
        // anything is frozen.
        for (const auto& row : tx.exec("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                       "AND pid <> pg_backend_pid()")) {
            pids.push_back(row[0].as<pid_t>());
        }
        // Postgres starts each backend as a child of the postmaster, so the parent of this
        // connection's own backend is the process to stop.
        const pid_t postmaster = ParentOf(tx.exec("SELECT pg_backend_pid()")[0][0].as<pid_t>());
        // A parent of 0 could not be read, and 1 is the init process, which must not be stopped.
        // Either way there is nothing suitable to freeze.
        if (postmaster <= 1 || pids.empty()) {
            GTEST_SKIP() << "the test cluster's processes are not visible here";
        }
        pids.push_back(postmaster);
    }
    // A local of the test body, so even after a failure it resumes the processes before the
    // fixture takes the database down.
    Frozen frozen(pids);
    const auto askedHealth = Clock::now();
    const auto health = server->Get("/healthz");
    EXPECT_EQ(health.status, 503) << health.text;
    EXPECT_LT(SecondsSince(askedHealth), 2.0);

    const auto askedRecord = Clock::now();
    const auto record = server->Get(Record(), token);
    EXPECT_GE(record.status, 500) << record.text;
    // The statement's deadline, or a new connection's timeout, whichever the call meets.
    EXPECT_LT(SecondsSince(askedRecord), 5.0);

    frozen.Thaw();
    // Back in service once the database answers again.
    const auto thawed = Clock::now();
    int status = 0;
    // The assignment keeps the latest status for the check after the loop, which gives the server
    // up to 15 seconds to recover.
    while (SecondsSince(thawed) < 15.0 && (status = server->Get("/healthz").status) != 200) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(status, 200);
    // The record written in SetUp can be read again with the same token.
    EXPECT_EQ(server->Get(Record(), token).status, 200);
}

}  // namespace

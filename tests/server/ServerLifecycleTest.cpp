/*
 * Runs the server as a separate process and watches it from outside through HTTP, raw sockets,
 * signals and /proc. One test posts runs from four threads while looking for child processes,
 * kills the server under that load and starts another on the same port. The other sends SIGTERM
 * with one connection idle and one request half sent, and follows the shutdown step by step. Both
 * depend on order: the signal has to arrive while requests are still open, and threads are joined
 * before their results are judged.
 */
#include "RawHttpClient.h"
#include "ServerProcess.h"
#include "server/ServerFixture.h"
#include "support/RecordedRun.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The file name is fixed, so a second server started on the same folder opens the same store.
ServerProcess::Options ServerOn(const std::filesystem::path& dir) {
    return {TAPCRAWL_SERVER_BINARY, "sqlite:" + (dir / "s.sqlite").string(), ServerFixture::kSecret, {},
            std::chrono::seconds(30)};
}

// The processes whose parent is `parent`, from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        // Entries without a readable stat line are passed over, which covers the parts of /proc
        // that are not processes and processes that ended since the listing.
        if (!std::getline(stat, text)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const auto nameEnd = text.rfind(')');
        if (nameEnd == std::string::npos) {
            continue;
        }
        std::istringstream rest(text.substr(nameEnd + 1));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent) {
            children.push_back(std::stoi(entry.path().filename().string()));
        }
    }
    return children;
}

// Gives an empty name when the process has already gone.
std::string NameOf(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// A failed request gives an empty token, not an exception: this runs inside the poster threads,
// where an uncaught exception would end the whole test program.
std::string SignIn(httplib::Client& client) {
    const auto res = client.Post("/v1/auth/anonymous", "", "application/json");
    return res && res->status == 200 ? nlohmann::json::parse(res->body).value("token", "") : "";
}

TEST(ServerLifecycleTest, RunChecksStartNoProcessAndARestartedServerAnswersEverything) {
    TempDir dir;
    const std::string log = RecordedRun(3, 1).ToJson();
    auto server = std::make_unique<ServerProcess>(ServerOn(dir.Path()));
    const int port = server->Port();
    const pid_t serverPid = server->Pid();

    // Shared by the posters and the test thread, hence atomic. The lambdas hold references to
    // both, so the threads have to be joined before these go out of scope.
    std::atomic<bool> stop = false;
    std::atomic<int> checked = 0;
    std::vector<std::thread> posters;
    for (int i = 0; i < 4; ++i) {
        posters.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(5);
            const std::string token = SignIn(client);
            // Failed posts are not counted and do not end the loop, so the posters keep going
            // through the kill until stop is set.
            while (!stop) {
                const auto res = client.Post("/v1/runs", {{"Authorization", "Bearer " + token}}, log, "application/json");
                checked += res && res->status == 201 ? 1 : 0;
            }
        });
    }
    // The checks replay inside the server: no process is ever started for one.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::vector<pid_t> children;
    // Looks through /proc again and again while runs are being checked, and stops at the first
    // child found, at 40 accepted runs or at the deadline.
    while (children.empty() && checked < 40 && std::chrono::steady_clock::now() < deadline) {
        children = ChildrenOf(serverPid);
    }
    for (const pid_t child : children) {
        ADD_FAILURE() << "the server started process " << child << " (" << NameOf(child) << ")";
    }
    // Without this, finding no children would prove little, as the server might not have checked a
    // run at all.
    EXPECT_GE(checked, 40);
    // Killed while checks run, it leaves its port free.
    ASSERT_TRUE(WIFSIGNALED(server->Signal(SIGKILL)));
    // Set after the kill, so that the posters were still sending when the signal arrived.
    stop = true;
    for (auto& poster : posters) {
        poster.join();
    }

    // The port is free again, and the new server answers every request.
    ServerProcess restarted(ServerOn(dir.Path()), port);
    int answered = 0;
    // A new client each time means a new connection each time, so this tests accepting as well as
    // answering.
    for (int i = 0; i < 100; ++i) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(5);
        const auto res = client.Get("/healthz");
        answered += res && res->status == 200 ? 1 : 0;
    }
    EXPECT_EQ(answered, 100);
}

TEST(ServerLifecycleTest, SigtermFinishesTheRequestUnderWayClosesIdleOnesAndExitsZero) {
    TempDir dir;
    ServerProcess server(ServerOn(dir.Path()));
    const int port = server.Port();
    httplib::Client client("127.0.0.1", port);
    const auto session = client.Post("/v1/auth/anonymous", "", "application/json");
    ASSERT_TRUE(session && session->status == 200);
    const auto json = nlohmann::json::parse(session->body);
    const std::string uid = json["uid"], token = json["token"];

    // One full exchange first, so the server has surely accepted this connection and it is idle,
    // not still waiting in the queue, when the signal comes.
    RawHttpClient idle(port);
    idle.Send("GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n");
    ASSERT_TRUE(idle.Read());
    // A write whose header the server has read (it said 100 Continue) but whose body is still to come.
    const std::string record = R"({"display_name":"drain","gold":9,"unlock_character_3":false})";
    RawHttpClient writer(port);
    // Announces the body's length but holds the body back. The 100 answer read next proves that
    // the request is under way before SIGTERM is sent.
    writer.Send("PUT /v1/db/users/" + uid + " HTTP/1.1\r\nHost: t\r\nAuthorization: Bearer " + token +
                "\r\nExpect: 100-continue\r\nContent-Length: " + std::to_string(record.size()) + "\r\n\r\n");
    const auto proceed = writer.Read();
    ASSERT_TRUE(proceed);
    ASSERT_EQ(proceed->status, 100);

    int status = -1;
    // Signal hands back the exit status, so it waits for the process to end, and that needs the
    // body sent further down. Called on this thread it would hold up the very request the server
    // is draining.
    std::thread stopper([&] { status = server.Signal(SIGTERM); });
    // It stops accepting...
    bool refused = false;
    // Up to 500 probes with 10 ms after each successful one, so about five seconds for the
    // listening socket to close. A refused connection shows up as the exception from the
    // constructor.
    for (int i = 0; i < 500 && !refused; ++i) {
        try {
            RawHttpClient probe(port);
            std::this_thread::sleep_for(10ms);
        } catch (const std::runtime_error&) {
            refused = true;
        }
    }
    EXPECT_TRUE(refused) << "new connections were still taken after SIGTERM";
    // ...closes the connection that waits for nothing...
    EXPECT_TRUE(idle.ClosedWithin(5s));
    // ...and answers the request under way, then closes that one too.
    writer.Send(record);
    const auto answer = writer.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, record);
    // The server announces the close in its answer, so a client knows not to send another request
    // on this connection.
    EXPECT_EQ(answer->Header("connection"), "close");
    EXPECT_TRUE(writer.ClosedWithin(5s));
    // The stopper thread writes status, so it may be read only after this join.
    stopper.join();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

}  // namespace

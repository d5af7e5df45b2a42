#include "RawHttpClient.h"
#include "ServerProcess.h"
#include "server/ReplayCheckTool.h"
#include "server/ServerFixture.h"
#include "support/RecordedRun.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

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

std::string NameOf(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// What the descriptors of `pid` from 1 up are: "socket:[inode]", "pipe:[inode]" or a path.
std::vector<std::string> DescriptorsAfterStdin(pid_t pid) {
    std::vector<std::string> targets;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (it->path().filename() != "0") {
            targets.push_back(std::filesystem::read_symlink(it->path(), error).string());
        }
    }
    return targets;
}

std::string SignIn(httplib::Client& client) {
    const auto res = client.Post("/v1/auth/anonymous", "", "application/json");
    return res && res->status == 200 ? nlohmann::json::parse(res->body).value("token", "") : "";
}

TEST(ServerLifecycleTest, AKilledServerLeavesNoReplayBehindAndARestartedOneAnswersEverything) {
    // Orphans of the killed server become children of this process, which can then wait for them.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    TempDir dir;
    const std::string log = RecordedRun(3, 1).ToJson();
    auto server = std::make_unique<ServerProcess>(ServerOn(dir.Path()));
    const int port = server->Port();
    const pid_t serverPid = server->Pid();

    std::atomic<bool> stop = false;
    std::vector<std::thread> posters;
    for (int i = 0; i < 4; ++i) {
        posters.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(5);
            const std::string token = SignIn(client);
            while (!stop) {
                client.Post("/v1/runs", {{"Authorization", "Bearer " + token}}, log, "application/json");
            }
        });
    }
    // Kill the server while replays run under it.
    std::vector<pid_t> checkers;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (checkers.empty() && std::chrono::steady_clock::now() < deadline) {
        for (const pid_t child : ChildrenOf(serverPid)) {
            // Only once it runs the checker (before, it is the server's copy on its way to exec).
            if (NameOf(child) == std::string(ReplayCheckTool::kName).substr(0, 15)) {
                checkers.push_back(child);
            }
        }
    }
    ASSERT_FALSE(checkers.empty()) << "no replay process was seen";
    // A replay reads the log from a socket of its own on standard input; no
    // other socket of the server (the listening one, the clients') reaches it.
    for (const pid_t checker : checkers) {
        for (const std::string& target : DescriptorsAfterStdin(checker)) {
            EXPECT_FALSE(target.starts_with("socket:")) << "replay process " << checker << " holds " << target;
        }
    }
    ASSERT_TRUE(WIFSIGNALED(server->Signal(SIGKILL)));
    stop = true;
    for (auto& poster : posters) {
        poster.join();
    }
    // Each replay that outlived the server ends (killed with it, or done); none is left running.
    int orphans = 0;
    const auto reapBy = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        int status = 0;
        const pid_t reaped = waitpid(-1, &status, WNOHANG);
        if (reaped > 0) {
            ++orphans;
            continue;
        }
        if (reaped < 0 || std::chrono::steady_clock::now() > reapBy) {
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    for (const pid_t left : ChildrenOf(getpid())) {
        ADD_FAILURE() << "process " << left << " (" << NameOf(left) << ") outlived the killed server";
    }
    std::cout << orphans << " replay process(es) outlived the server for a moment\n";

    // The port is free again, and the new server answers every request.
    ServerProcess restarted(ServerOn(dir.Path()), port);
    int answered = 0;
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

    RawHttpClient idle(port);
    idle.Send("GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n");
    ASSERT_TRUE(idle.Read());
    // A write whose header the server has read (it said 100 Continue) but whose body is still to come.
    const std::string record = R"({"display_name":"drain","gold":9,"unlock_character_3":false})";
    RawHttpClient writer(port);
    writer.Send("PUT /v1/db/users/" + uid + " HTTP/1.1\r\nHost: t\r\nAuthorization: Bearer " + token +
                "\r\nExpect: 100-continue\r\nContent-Length: " + std::to_string(record.size()) + "\r\n\r\n");
    const auto proceed = writer.Read();
    ASSERT_TRUE(proceed);
    ASSERT_EQ(proceed->status, 100);

    int status = -1;
    std::thread stopper([&] { status = server.Signal(SIGTERM); });
    // It stops accepting...
    bool refused = false;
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
    EXPECT_EQ(answer->Header("connection"), "close");
    EXPECT_TRUE(writer.ClosedWithin(5s));
    stopper.join();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

}  // namespace

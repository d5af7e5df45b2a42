#include "RawHttpClient.h"
#include "ServerProcess.h"
#include "server/ServerFixture.h"
#include "server/ServerTool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Get(const std::string& path, const std::string& extra = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: t\r\n" + extra + "\r\n";
}

std::string Put(const std::string& path, const std::string& body, const std::string& token) {
    return "PUT " + path + " HTTP/1.1\r\nHost: t\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A request of the test's own client, which must be answered promptly
// whatever the other clients do.
void ExpectPromptHealth(ServerFixture& f) {
    const auto sent = Clock::now();
    const auto health = f.Get("/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_LT(Clock::now() - sent, 1s) << "a health check waited behind the other clients";
}

// The peak resident memory of a process, in bytes.
std::size_t PeakMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stoul(line.substr(6)) * 1024;
        }
    }
    return 0;
}

TEST(HttpLayerTest, IdleSilentAndSlowClientsCostNoService) {
    ServerConfig config;
    config.http.headerTimeout = 2s;
    config.http.bodyTimeout = 2s;
    ServerFixture f("", config);
    const int port = f.server->Port();

    // Kept-alive connections that made one request and now wait, from several addresses.
    std::vector<std::unique_ptr<RawHttpClient>> idle;
    for (int i = 0; i < 400; ++i) {
        idle.push_back(std::make_unique<RawHttpClient>(port, "127.0.0." + std::to_string(2 + i % 4)));
        ASSERT_TRUE(idle.back()->Send(Get("/healthz")));
        ASSERT_TRUE(idle.back()->Read()) << i;
    }
    // Connections that never send a byte, ones that send a header line now
    // and then, and ones that send their body a byte at a time.
    std::vector<std::unique_ptr<RawHttpClient>> silent, slow, slowBody;
    for (int i = 0; i < 100; ++i) {
        silent.push_back(std::make_unique<RawHttpClient>(port, "127.0.0.6"));
        slow.push_back(std::make_unique<RawHttpClient>(port, "127.0.0.7"));
        ASSERT_TRUE(slow.back()->Send("GET /healthz HTTP/1.1\r\n"));
        slowBody.push_back(std::make_unique<RawHttpClient>(port, "127.0.0.8"));
        ASSERT_TRUE(slowBody.back()->Send("POST /v1/analytics HTTP/1.1\r\nHost: t\r\nContent-Length: 1000\r\n\r\n"));
    }
    std::atomic<bool> stop = false;
    std::thread dribble([&] {
        for (int round = 0; round < 40 && !stop; ++round) {
            for (auto& client : slow) {
                client->Send("X-Slow-" + std::to_string(round) + ": 1\r\n");
            }
            for (auto& client : slowBody) {
                client->Send("x");
            }
            std::this_thread::sleep_for(250ms);
        }
    });
    for (int i = 0; i < 15; ++i) {
        ExpectPromptHealth(f);
        std::this_thread::sleep_for(100ms);
    }
    // The header and body deadlines end the silent and the slow ones; the idle ones stay.
    for (auto* group : {&silent, &slow, &slowBody}) {
        for (auto& client : *group) {
            EXPECT_TRUE(client->ClosedWithin(6s));
        }
    }
    stop = true;
    dribble.join();
    for (std::size_t i = 0; i < idle.size(); i += 40) {
        ASSERT_TRUE(idle[i]->Send(Get("/healthz"))) << i;
        const auto answer = idle[i]->Read();
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->status, 200);
    }
    ExpectPromptHealth(f);
}

TEST(HttpLayerTest, ConnectionsOverACapAreClosedAtOnce) {
    ServerConfig config;
    config.http.maxConnectionsPerClient = 20;
    config.http.maxConnections = 30;
    ServerFixture f("", config);
    const int port = f.server->Port();
    const auto openFrom = [&](const std::string& address, int count) {
        std::vector<std::unique_ptr<RawHttpClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<RawHttpClient>(port, address));
            // One request each, so that the server has taken the connection in before the next one.
            clients.back()->Send(Get("/healthz"));
            clients.back()->Read(2s);
        }
        return clients;
    };
    const auto closed = [](std::vector<std::unique_ptr<RawHttpClient>>& clients) {
        int count = 0;
        for (auto& client : clients) {
            count += client->ClosedWithin(100ms) ? 1 : 0;
        }
        return count;
    };
    auto greedy = openFrom("127.0.0.9", 25);
    EXPECT_EQ(closed(greedy), 5) << "one address past its cap";
    auto others = openFrom("127.0.0.10", 15);
    EXPECT_EQ(closed(others), 5) << "past the cap on all connections";
    greedy.clear();
    others.clear();
    // Once they are gone the server takes connections again.
    bool served = false;
    for (int attempt = 0; attempt < 50 && !served; ++attempt) {
        RawHttpClient client(port);
        served = client.Send(Get("/healthz")) && client.Read(1s);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(served);
}

TEST(HttpLayerTest, HeaderFloodsAre431AndMemoryStaysBounded) {
    const struct {
        const char* what;
        std::string request;
    } cases[] = {
        {"40,000 fields", [] {
             std::string r = "GET /healthz HTTP/1.1\r\nHost: t\r\n";
             for (int i = 0; i < 40000; ++i) {
                 r += "X-A: b\r\n";
             }
             return r + "\r\n";
         }()},
        {"one field of 200 KB", Get("/healthz", "X-Big: " + std::string(200 * 1024, 'x') + "\r\n")},
        {"150 short fields", [] {
             std::string extra;
             for (int i = 0; i < 150; ++i) {
                 extra += "X-" + std::to_string(i) + ": 1\r\n";
             }
             return Get("/healthz", extra);
         }()},
    };
    ServerFixture f;
    for (const auto& c : cases) {
        RawHttpClient client(f.server->Port());
        client.Send(c.request);
        const auto answer = client.Read();
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, 431) << c.what;
        EXPECT_NE(answer->body.find("\"error\""), std::string::npos) << answer->body;
        EXPECT_TRUE(client.ClosedWithin(5s)) << c.what;
    }
    RawHttpClient longPath(f.server->Port());
    longPath.Send(Get("/" + std::string(10000, 'a')));
    EXPECT_EQ(longPath.Read().value_or(RawHttpClient::Answer{}).status, 414);
    ExpectPromptHealth(f);
}

TEST(HttpLayerTest, AFloodOfHugeHeadersDoesNotGrowTheServersMemory) {
    TempDir dir;
    ServerProcess server({TAPCRAWL_SERVER_BINARY, "sqlite:" + (dir.Path() / "s.sqlite").string(),
                          ServerFixture::kSecret, {}, std::chrono::seconds(30)});
    const std::size_t before = PeakMemory(server.Pid());
    ASSERT_GT(before, 0u);
    // 8 clients at once, each sending 40 requests with 1 MB of header fields.
    const std::string flood = [] {
        std::string r = "GET /healthz HTTP/1.1\r\nHost: t\r\n";
        while (r.size() < 1024 * 1024) {
            r += "X-Flood: " + std::string(100, 'f') + "\r\n";
        }
        return r + "\r\n";
    }();
    // Each flood is answered 431, or cut off when the client is still
    // sending long after the server has stopped reading; none is served.
    std::atomic<int> refused = 0;
    std::atomic<int> served = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c) {
        clients.emplace_back([&] {
            for (int i = 0; i < 40; ++i) {
                RawHttpClient client(server.Port());
                client.Send(flood);
                const auto answer = client.Read();
                refused += answer && answer->status == 431 ? 1 : 0;
                served += answer && answer->status != 431 ? 1 : 0;
            }
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    EXPECT_GT(refused.load(), 0);
    EXPECT_EQ(served.load(), 0);
    const std::size_t after = PeakMemory(server.Pid());
    EXPECT_LT(after, before + 64 * 1024 * 1024) << "peak memory grew from " << before << " to " << after
                                                << " bytes for 320 MB of refused headers";
}

TEST(HttpLayerTest, BodiesOverTheLimitAre413BeforeTheyAreRead) {
    ServerConfig config;
    config.maxBodyBytes = 1024;
    ServerFixture f("", config);
    const auto [uid, token] = f.Anonymous();
    const std::string path = "/v1/db/users/" + uid;
    const struct {
        const char* what;
        std::string head;
        std::string body;
    } cases[] = {
        {"announced 1 GB", "Content-Length: 1000000000\r\n", std::string(64 * 1024, 'x')},
        {"announced 1025 bytes", "Content-Length: 1025\r\n", std::string(1025, 'x')},
        {"chunks past the limit", "Transfer-Encoding: chunked\r\n", [] {
             std::string chunks;
             for (int i = 0; i < 10; ++i) {
                 chunks += "200\r\n" + std::string(512, 'x') + "\r\n";
             }
             return chunks + "0\r\n\r\n";
         }()},
    };
    for (const auto& c : cases) {
        RawHttpClient client(f.server->Port());
        client.Send("PUT " + path + " HTTP/1.1\r\nHost: t\r\nOrigin: http://x\r\nAuthorization: Bearer " + token +
                    "\r\n" + c.head + "\r\n");
        client.Send(c.body);
        const auto answer = client.Read();
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, 413) << c.what;
        EXPECT_NE(answer->body.find("too large"), std::string::npos) << answer->body;
        EXPECT_TRUE(client.ClosedWithin(5s)) << c.what;
    }
    EXPECT_EQ(f.Get(path, token).text, "null") << "no refused body was stored";
}

TEST(HttpLayerTest, PipelinedRequestsAreAnsweredInOrderOnOneConnection) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    const std::string record = R"({"display_name":"pipe","gold":3,"unlock_character_3":true})";
    const std::string user = "/v1/db/users/" + uid;
    const std::vector<std::pair<std::string, int>> requests = {
        {Get("/healthz"), 200},
        {Get("/v1/nosuch"), 404},
        {Get(user, "Authorization: Bearer " + token + "\r\n"), 200},
        {Put(user, record, token), 200},
        {Get(user), 401},
        {Get(user, "Authorization: Bearer " + token + "\r\n"), 200},
        {Get("/v1/db/scores?orderBy=name"), 400},
        {Get("/healthz"), 200},
    };
    std::string all;
    for (const auto& [request, status] : requests) {
        all += request;
    }
    RawHttpClient client(f.server->Port());
    ASSERT_TRUE(client.Send(all));
    std::vector<std::string> bodies;
    for (const auto& [request, status] : requests) {
        const auto answer = client.Read();
        ASSERT_TRUE(answer) << request;
        EXPECT_EQ(answer->status, status) << request;
        bodies.push_back(answer->body);
    }
    EXPECT_EQ(bodies[2], "null") << "read before the write that follows it";
    EXPECT_EQ(bodies[3], record);
    EXPECT_EQ(bodies[5], record) << "read after the write before it";
}

TEST(HttpLayerTest, AKeptAliveConnectionServesManyRequests) {
    ServerFixture f;
    RawHttpClient client(f.server->Port());
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(client.Send(i % 2 ? Get("/healthz") : "HEAD /healthz HTTP/1.1\r\nHost: t\r\n\r\n")) << i;
        auto answer = client.Read(10s, i % 2 == 0);
        ASSERT_TRUE(answer) << "answer " << i;
        ASSERT_EQ(answer->status, 200);
        EXPECT_EQ(answer->headers.count("connection"), 0u) << answer->Header("connection");
        EXPECT_EQ(answer->Header("content-length"), "15");
    }
    // HTTP/1.0 closes after each answer unless the client asks otherwise.
    RawHttpClient old(f.server->Port());
    old.Send("GET /healthz HTTP/1.0\r\n\r\n");
    EXPECT_EQ(old.Read().value_or(RawHttpClient::Answer{}).status, 200);
    EXPECT_TRUE(old.ClosedWithin(2s));
}

TEST(HttpLayerTest, ASecondServerOnAPortInUseFailsAtStartUp) {
    ServerFixture first;
    const int port = first.server->Port();
    ServerConfig config;
    config.db = "sqlite:" + (first.dir.Path() / "second.sqlite").string();
    config.secret = ServerFixture::kSecret;
    config.port = port;
    try {
        TapcrawlServer(config).Start();
        ADD_FAILURE() << "a second server bound port " << port;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("already in use"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::to_string(port)), std::string::npos) << e.what();
    }
    setenv("TAPCRAWL_SECRET", ServerFixture::kSecret, 1);
    std::ostringstream out, err;
    EXPECT_EQ(ServerTool::Main({"--db", config.db, "--listen", "127.0.0.1:" + std::to_string(port)}, out, err),
              ServerTool::kFailed);
    unsetenv("TAPCRAWL_SECRET");
    EXPECT_NE(err.str().find("already in use"), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("listening"), std::string::npos) << out.str();
    ExpectPromptHealth(first);
}

}  // namespace

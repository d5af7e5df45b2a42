/*
 * Starts a real server process, has four threads write to it through HTTP, kills it with SIGKILL
 * mid-stream, and starts a second one on the same database to see what survived. Each writer notes
 * a write as in flight before sending it and as acknowledged after a 200. The test reads those
 * notes once the writers are joined, so while they run just the ack counter is shared and needs to
 * be atomic. Runs are seeded straight into the store first, because a score needs one behind it.
 * The same test runs on SQLite and on Postgres.
 */
#include "ServerProcess.h"
#include "TestDatabase.h"
#include "server/OpenStore.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

constexpr int kPlayers = 4;
// Also the number of runs seeded for each player: scores 1 to 80 each have one, so a writer must
// not go past it.
constexpr int kScoresPerPlayer = 80;
// Counted over the writers together, so about 75 writes each.
constexpr int kAcksBeforeKill = 300;
constexpr int kHero = 1;
constexpr const char* kSecret = "kill-test-secret-0123456789abcdef";

struct Player {
    std::string uid;
    std::string token;
};

// What one writer knows about one node: the last write the server answered
// 200 to, and the write that was on its way when the server died.
struct NodeWrites {
    std::string path;
    std::optional<std::string> acknowledged;
    // Empty between an acknowledged write and the next one.
    std::optional<std::string> inFlight;
};

std::unique_ptr<httplib::Client> Connect(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
    client->set_keep_alive(true);
    return client;
}

// Both servers get the same secret, since the tokens handed out by the first are used again on the
// second.
ServerProcess::Options ServerOn(const std::string& db) {
    return {TAPCRAWL_SERVER_BINARY, db, kSecret, {}, std::chrono::seconds(30)};
}

Player SignIn(httplib::Client& client) {
    const auto res = client.Post("/v1/auth/anonymous", "", "application/json");
    if (!res || res->status != 200) {
        throw std::runtime_error("anonymous sign-in failed");
    }
    const auto session = nlohmann::json::parse(res->body);
    return {session["uid"], session["token"]};
}

// The id of the verified run behind `score` of `uid`.
std::string RunId(const std::string& uid, int score) { return uid + "-" + std::to_string(score); }

// Streams writes of one player's record and best score until a write fails.
void StreamWrites(int port, const Player& player, NodeWrites& user, NodeWrites& score, std::atomic<int>& acks) {
    // A connection of its own for each writer thread, kept alive between writes.
    auto client = Connect(port);
    const httplib::Headers auth = {{"Authorization", "Bearer " + player.token}};
    int nextScore = 1;
    for (std::int64_t i = 1;; ++i) {
        // Every third write is a score: i = 3 sends score 1, i = 6 score 2, i = 240 score 80. From
        // i = 243 nextScore is 81, past the seeded runs, and the rest go to the user record.
        const bool postScore = i % 3 == 0 && nextScore <= kScoresPerPlayer;
        NodeWrites& node = postScore ? score : user;
        // Ordered JSON keeps the keys as written here, which the byte-for-byte comparisons below
        // depend on; the plain json type would sort them. The rising score or gold makes each
        // write to a node differ from the one before, so an older value can be told apart.
        nlohmann::ordered_json body =
            postScore ? nlohmann::ordered_json{{"unique_id", player.uid},
                                               {"display_name", "kill"},
                                               {"score", nextScore},
                                               {"character_type", kHero}}
                      : nlohmann::ordered_json{
                            {"display_name", "kill"}, {"gold", i}, {"unlock_character_3", i % 2 == 0}};
        // Taken before run_id is added: this is what the client sends, while body goes on to
        // become what the server should answer and store.
        const std::string sent = body.dump();
        if (postScore) {
            // The service keeps the score with the run that reached it.
            body["run_id"] = RunId(player.uid, nextScore++);
        }
        // Noted before the request leaves, because the server may commit the write and die before
        // its answer gets back.
        node.inFlight = body.dump();
        const auto res = client->Put(("/v1/db/" + node.path).c_str(), auth, sent, "application/json");
        // The normal way out once the server is killed. The note in inFlight stays set, so the
        // test knows which write has an unknown fate.
        if (!res || res->status != 200) {
            return;
        }
        EXPECT_EQ(res->body, *node.inFlight);
        node.acknowledged = node.inFlight;
        node.inFlight.reset();
        ++acks;
    }
}

class ServerKillTest : public ::testing::TestWithParam<TestDatabase::eKind> {};

TEST_P(ServerKillTest, EveryAcknowledgedWriteSurvivesSigkill) {
    if (const std::string why = TestDatabase::Unavailable(GetParam()); !why.empty()) {
        GTEST_SKIP() << why;
    }
    TestDatabase database(GetParam());
    std::vector<Player> players;
    // Sized up front, as the writer threads hold references to the elements. The players vector
    // does grow, but its last push_back comes before the first thread starts.
    std::vector<NodeWrites> users(kPlayers), scores(kPlayers);
    std::atomic<int> acks = 0;
    {
        // This scope ends the first server object before the second one opens the same database.
        ServerProcess server(ServerOn(database.Url()));
        auto client = Connect(server.Port());
        auto store = OpenStore(database.Url());
        for (int p = 0; p < kPlayers; ++p) {
            players.push_back(SignIn(*client));
            users[p].path = "users/" + players[p].uid;
            scores[p].path = "scores/" + players[p].uid;
            // A score is accepted only when a verified run reached it.
            for (int s = 1; s <= kScoresPerPlayer; ++s) {
                store->AddRun({RunId(players[p].uid, s), players[p].uid, s, kHero, "kill", 1, "", ""});
            }
        }
        store.reset();

        std::vector<std::thread> writers;
        for (int p = 0; p < kPlayers; ++p) {
            writers.emplace_back(StreamWrites, server.Port(), std::cref(players[p]), std::ref(users[p]),
                                 std::ref(scores[p]), std::ref(acks));
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The time limit keeps a server that stops acknowledging from hanging the test; the count
        // is then checked below.
        while (acks < kAcksBeforeKill && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The kill has to come before the joins: a writer returns when a request fails, so joining
        // first would wait on a stream that has no end of its own.
        const int status = server.Signal(SIGKILL);
        for (auto& writer : writers) {
            writer.join();
        }
        // Asserted after the joins, since a failed ASSERT returns from the test and destroying a
        // thread that is still joinable ends the program.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_GE(acks.load(), kAcksBeforeKill);
    }

    ServerProcess restarted(ServerOn(database.Url()));
    auto client = Connect(restarted.Port());
    for (int p = 0; p < kPlayers; ++p) {
        for (const NodeWrites* node : {&users[p], &scores[p]}) {
            const auto res = client->Get(("/v1/db/" + node->path).c_str(),
                                         {{"Authorization", "Bearer " + players[p].token}});
            ASSERT_TRUE(res) << node->path;
            ASSERT_EQ(res->status, 200) << node->path;
            // The write that was cut off may or may not have landed; anything
            // older than the last acknowledged one, or torn, is a lost write.
            const bool isAcknowledged = node->acknowledged && res->body == *node->acknowledged;
            const bool isInFlight = node->inFlight && res->body == *node->inFlight;
            // A node with no stored value reads as the text null, which is right as long as no
            // write to it was acknowledged.
            const bool neverAcknowledged = !node->acknowledged && res->body == "null";
            // For example, with gold 10 acknowledged and gold 11 in flight, either may be stored.
            // Gold 8, the user write before them (9 was a score), would mean that an acknowledged
            // write was lost.
            EXPECT_TRUE(isAcknowledged || isInFlight || neverAcknowledged)
                << node->path << " holds " << res->body << ", last acknowledged "
                << node->acknowledged.value_or("nothing");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerKillTest,
                         ::testing::Values(TestDatabase::eKind::Sqlite, TestDatabase::eKind::Postgres),
                         [](const auto& info) { return std::string(TestDatabase::Name(info.param)); });

}  // namespace

// Many run checks at once on one server, on each store: sixteen players post
// at the same moment, each its own ranking run, a run without a ticket, a
// bad log and its ranking run again, so that good and bad logs are checked
// side by side on the server's workers. Every answer must be the one that
// log gets alone.

#include "TestDatabase.h"
#include "server/RunTicket.h"
#include "server/ServerFixture.h"
#include "support/RecordedRun.h"

#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPlayers = 16;
constexpr std::int64_t kHour = 3600;

struct Post {
    std::string body;
    int status = 0;
    // A part of the error the answer must carry; empty for a 201.
    std::string reason;
    bool ranked = false;
    int score = 0;
};

struct Answer {
    int status = 0;
    nlohmann::json body;
};

// The bad log player `i` posts: a different fault for each player.
Post BadLog(const CommandLog& good, int i) {
    CommandLog bad = good;
    switch (i % 5) {
        case 0:
            bad.finalScore += 1;
            return {bad.ToJson(), 422, "not on the log's score"};
        case 1:
            bad.content = "0000000000000000";
            return {bad.ToJson(), 422, "other content"};
        case 2:
            bad.commands.push_back(Command::Tap({7, 7}));
            bad.hashes.clear();
            return {bad.ToJson(), 422, "off the 4 by 4 board"};
        case 3:
            bad.hero = 999;
            return {bad.ToJson(), 422, "no hero has the id 999"};
        default: return {"{\"format\": \"tapcrawl-run\"", 400, "not a run log"};
    }
}

class ConcurrentRunCheckTest : public testing::TestWithParam<TestDatabase::eKind> {};

TEST_P(ConcurrentRunCheckTest, SixtyFourPostsFromSixteenPlayersAtOnceEachGetTheirOwnAnswer) {
    if (const std::string why = TestDatabase::Unavailable(GetParam()); !why.empty()) {
        GTEST_SKIP() << why;
    }
    TestDatabase database(GetParam());
    ServerFixture f(database.Url());
    const TokenSigner signer(ServerFixture::kSecret);

    std::vector<std::pair<std::string, std::string>> players;
    std::vector<std::vector<Post>> posts(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(f.Anonymous());
        const auto& [uid, token] = players.back();
        CommandLog played = RecordedRun(static_cast<std::uint64_t>(100 + i), 1 + i % 3);
        CommandLog ticketed = played;
        ticketed.ticket = RunTicket{uid, played.seed, played.hero, TokenSigner::Now() - kHour}.Sign(signer);
        for (std::size_t c = 0; c < played.commands.size(); ++c) {
            // A second a command: far slower than the animations, well within the ticket's hour.
            ticketed.commandMs.push_back(static_cast<std::int64_t>(c + 1) * 1000);
        }
        ASSERT_LT(ticketed.commandMs.back(), kHour * 1000);
        posts[i] = {
            {ticketed.ToJson(), 201, "", true, played.finalScore},
            {played.ToJson(), 201, "", false, played.finalScore},
            BadLog(played, i),
            {ticketed.ToJson(), 409, "posted before"},
        };
    }

    std::vector<std::vector<Answer>> answers(kPlayers);
    std::barrier start(kPlayers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", f.server->Port());
            client.set_read_timeout(30);
            const httplib::Headers bearer = {{"Authorization", "Bearer " + players[i].second}};
            start.arrive_and_wait();
            for (const Post& post : posts[i]) {
                const auto res = client.Post("/v1/runs", bearer, post.body, "application/json");
                answers[i].push_back(res ? Answer{res->status, nlohmann::json::parse(res->body, nullptr, false)}
                                         : Answer{0, {}});
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    for (int i = 0; i < kPlayers; ++i) {
        ASSERT_EQ(answers[i].size(), posts[i].size());
        for (std::size_t k = 0; k < posts[i].size(); ++k) {
            const Post& post = posts[i][k];
            const Answer& answer = answers[i][k];
            SCOPED_TRACE("player " + std::to_string(i) + ", post " + std::to_string(k) + ": " + answer.body.dump());
            EXPECT_EQ(answer.status, post.status);
            if (post.status == 201) {
                EXPECT_EQ(answer.body.value("ranked", !post.ranked), post.ranked);
                EXPECT_EQ(answer.body.value("score", -1), post.score);
            } else {
                EXPECT_NE(answer.body.value("error", "").find(post.reason), std::string::npos);
            }
        }
        // Each ranking run was kept for its player: its score is taken.
        const auto& [uid, token] = players[i];
        const nlohmann::json score = {{"unique_id", uid},
                                      {"display_name", "p"},
                                      {"score", posts[i][0].score},
                                      {"character_type", 1 + i % 3}};
        EXPECT_EQ(f.Put("/v1/db/scores/" + uid, score.dump(), token).status, 200) << "player " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ConcurrentRunCheckTest,
                         ::testing::Values(TestDatabase::eKind::Sqlite, TestDatabase::eKind::Postgres),
                         [](const auto& info) { return std::string(TestDatabase::Name(info.param)); });

}  // namespace

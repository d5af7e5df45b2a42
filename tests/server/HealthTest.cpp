/*
 * Starts a server through ServerFixture to check its health answer, then builds two more servers
 * from unusable settings and expects Start to throw.
 */
#include "server/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerTest, AnswersHealthAndRefusesToStartWithoutASecretOrAStore) {
    ServerFixture fixture;
    const auto health = fixture.Get("/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, (nlohmann::json{{"status", "ok"}}));

    ServerConfig noSecret;
    noSecret.db = fixture.db;
    try {
        TapcrawlServer(noSecret).Start();
        ADD_FAILURE() << "started without a secret";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("TAPCRAWL_SECRET"), std::string::npos) << e.what();
    }
    // A secret is given this time, so the unknown store URL is what remains to throw about.
    ServerConfig badDb;
    badDb.secret = "s";
    badDb.db = "nosuch://db";
    EXPECT_THROW(TapcrawlServer(badDb).Start(), std::runtime_error);

}

}  // namespace

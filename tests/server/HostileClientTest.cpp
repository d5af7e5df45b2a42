#include "server/ServerFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using json = nlohmann::json;

std::string Account(const std::string& name, const std::string& password) {
    return json{{"name", name}, {"password", password}}.dump();
}

// A fixture whose limits are small enough to reach in a test.
ServerConfig Limits(void (*set)(ThrottleLimits&)) {
    ServerConfig config;
    set(config.throttles);
    return config;
}

int RetryAfter(const ServerFixture& f, const std::string& path, const std::string& body) {
    const auto res = f.client->Post(path, body, "application/json");
    if (!res || res->status != 429 || !res->has_header("Retry-After")) {
        ADD_FAILURE() << path << ": " << (res ? std::to_string(res->status) + " " + res->body : "no answer");
        return -1;
    }
    return std::stoi(res->get_header_value("Retry-After"));
}

TEST(HostileClientTest, PasswordGuessingWaitsLongerWithEveryFailureUntilTheRightOne) {
    ServerFixture f("", Limits([](ThrottleLimits& l) {
        l.freeFailures = 2;
        l.failureDelaySeconds = 1.0;
    }));
    ASSERT_EQ(f.Post("/v1/accounts", Account("ann", "right-password")).status, 201);
    const std::string wrong = Account("ann", "wrong-password");
    EXPECT_EQ(f.Post("/v1/accounts/signin", wrong).status, 401);
    EXPECT_EQ(f.Post("/v1/accounts/signin", wrong).status, 401);
    EXPECT_EQ(f.Post("/v1/accounts/signin", wrong).status, 401);
    // Past the free failures the account waits, even for the right password.
    EXPECT_EQ(RetryAfter(f, "/v1/accounts/signin", Account("ann", "right-password")), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(f.Post("/v1/accounts/signin", wrong).status, 401);
    // The wait doubled with that failure.
    EXPECT_EQ(RetryAfter(f, "/v1/accounts/signin", wrong), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    ASSERT_EQ(f.Post("/v1/accounts/signin", Account("ann", "right-password")).status, 200);
    // The right password cleared the count.
    EXPECT_EQ(f.Post("/v1/accounts/signin", wrong).status, 401);
    EXPECT_EQ(f.Post("/v1/accounts/signin", wrong).status, 401);
}

TEST(HostileClientTest, FloodsFromOneClientAreHeldToTheirRates) {
    {
        // Guesses spread over many names are counted per address too.
        ServerFixture f("", Limits([](ThrottleLimits& l) { l.guessesPerAddress = {5.0, 0.01}; }));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(f.Post("/v1/accounts/signin", Account("name" + std::to_string(i), "password1")).status, 401);
        }
        EXPECT_GT(RetryAfter(f, "/v1/accounts/signin", Account("name9", "password1")), 10);
    }
    {
        ServerFixture f("", Limits([](ThrottleLimits& l) { l.accountsPerAddress = {3.0, 0.01}; }));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.Post("/v1/accounts", Account("player" + std::to_string(i), "password1")).status, 201);
        }
        EXPECT_GT(RetryAfter(f, "/v1/accounts", Account("player3", "password1")), 10);
    }
    {
        ServerFixture f("", Limits([](ThrottleLimits& l) { l.anonymousPerAddress = {5.0, 0.01}; }));
        for (int i = 0; i < 5; ++i) {
            f.Anonymous();
        }
        EXPECT_GT(RetryAfter(f, "/v1/auth/anonymous", ""), 10);
        EXPECT_GT(RetryAfter(f, "/v1/auth/anonymous", ""), 10);
        // Each refusal is counted by route for the operators.
        const auto metrics = f.client->Get("/metrics");
        ASSERT_TRUE(metrics);
        EXPECT_NE(metrics->body.find("tapcrawl_throttled_requests_total{route=\"/v1/auth/anonymous\"} 2\n"),
                  std::string::npos)
            << metrics->body;
    }
    {
        ServerFixture f("", Limits([](ThrottleLimits& l) {
            l.eventsPerSender = {150.0, 1.0};
            l.writesPerUid = {3.0, 0.01};
        }));
        json batch = {{"events", json::array()}};
        for (int i = 0; i < 100; ++i) {
            batch["events"].push_back({{"name", "spam"}});
        }
        const auto [uid, token] = f.Anonymous();
        EXPECT_EQ(f.Post("/v1/analytics", batch.dump(), token).status, 202);
        const auto flooded = f.Post("/v1/analytics", batch.dump(), token);
        EXPECT_EQ(flooded.status, 429) << flooded.text;
        // Another sender is not held back by the first one's flood.
        EXPECT_EQ(f.Post("/v1/analytics", batch.dump()).status, 202);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.Put("/v1/achievements/first_step", R"({"percent":50})", token).status, 200);
        }
        EXPECT_EQ(f.Put("/v1/achievements/first_step", R"({"percent":50})", token).status, 429);
        EXPECT_EQ(f.Post("/v1/runs/ticket", R"({"hero":1})", token).status, 429);
        // One id token exchanged over and over stores a refresh token each time: it counts as a write.
        ASSERT_EQ(f.Post("/v1/accounts", Account("eve", "password1")).status, 201);
        const json idToken = {
            {"id_token", f.Post("/v1/accounts/signin", Account("eve", "password1")).body["id_token"]}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.Post("/v1/auth/credential", idToken.dump()).status, 200) << i;
        }
        EXPECT_EQ(f.Post("/v1/auth/credential", idToken.dump()).status, 429);
    }
}

// The embedded service of the game runs on the defaults: a busy session of one player never meets a limit.
TEST(HostileClientTest, TheDefaultsLeaveOnePlayersPlayAlone) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    ASSERT_EQ(f.Post("/v1/accounts", Account("dana", "password1")).status, 201);
    EXPECT_EQ(f.Post("/v1/accounts/signin", Account("dana", "mistyped1")).status, 401);
    EXPECT_EQ(f.Post("/v1/accounts/signin", Account("dana", "password1")).status, 200);
    const json events = {{"events", {{{"name", "main_stage_start"}}, {{"name", "main_stage_dead"}}}}};
    for (int turn = 0; turn < 200; ++turn) {
        ASSERT_EQ(f.Put("/v1/achievements/zombie_hunter", json{{"percent", turn / 2.0}}.dump(), token).status, 200)
            << turn;
        if (turn % 20 == 0) {
            ASSERT_EQ(f.Post("/v1/analytics", events.dump(), token).status, 202) << turn;
            ASSERT_EQ(f.Post("/v1/runs/ticket", R"({"hero":1})", token).status, 201) << turn;
            ASSERT_EQ(f.Put("/v1/db/users/" + uid,
                            json{{"display_name", "dana"}, {"gold", turn}, {"unlock_character_3", false}}.dump(), token)
                          .status,
                      200);
        }
    }
}

TEST(HostileClientTest, NamesThatHideOrDisguiseTextAreRefused) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    const std::string path = "/v1/db/users/" + uid;
    const auto record = [](const std::string& name) {
        return json{{"display_name", name}, {"gold", 1}, {"unlock_character_3", false}}.dump();
    };
    const std::string refused[] = {
        "evil\u202Egnp.exe",   // right-to-left override
        "a\u2066b\u2069",      // isolates
        "zero\u200Bwidth",     // zero-width space
        "join\u200Ded",        // zero-width joiner
        "\uFEFFbom",           // byte-order mark
        "bell\a",              // control
        "line\u2028break",     // line separator
        "filler\u3164",        // Hangul filler, shown as nothing
        std::string(33, 'x'),  // too long
        std::string(60000, 'x'),
    };
    for (const std::string& name : refused) {
        const auto reply = f.Put(path, record(name), token);
        EXPECT_EQ(reply.status, 400) << name.substr(0, 40) << ": " << reply.text.substr(0, 200);
        EXPECT_EQ(f.Post("/v1/accounts", Account(name, "password1")).status, 400) << name.substr(0, 40);
        const json score = {{"unique_id", uid}, {"display_name", name}, {"score", 1}, {"character_type", 1}};
        EXPECT_EQ(f.Put("/v1/db/scores/" + uid, score.dump(), token).status, 400) << name.substr(0, 40);
    }
    EXPECT_EQ(f.Get(path, token).text, "null");

    // A name is kept in its one composed spelling, Hangul and accents alike.
    ASSERT_EQ(f.Put(path, record("Jose\u0301 \u1100\u1161"), token).status, 200);
    EXPECT_EQ(f.Get(path, token).body["display_name"], "Jos\u00e9 \uAC00");
    ASSERT_EQ(f.Post("/v1/accounts", Account("Zoe\u0308", "password1")).status, 201);
    EXPECT_EQ(f.Post("/v1/accounts", Account("Zo\u00eb", "password1")).status, 409);
    EXPECT_EQ(f.Post("/v1/accounts/signin", Account("Zo\u00eb", "password1")).status, 200);
    EXPECT_EQ(f.Put(path, record(std::string(32, 'x')), token).status, 200);
    EXPECT_EQ(f.Put(path, record(""), token).status, 200);
}

TEST(HostileClientTest, DeeplyNestedBodiesGetA400OnEveryRoute) {
    ServerConfig config;
    config.maxBodyBytes = 1 << 20;
    ServerFixture f("", config);
    const auto [uid, token] = f.Anonymous();
    const std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    const std::pair<const char*, std::string> routes[] = {
        {"POST", "/v1/accounts"},           {"POST", "/v1/accounts/signin"}, {"POST", "/v1/auth/credential"},
        {"POST", "/v1/auth/refresh"},       {"POST", "/v1/auth/signout"},    {"POST", "/v1/analytics"},
        {"POST", "/v1/runs"},               {"POST", "/v1/runs/ticket"},     {"PUT", "/v1/db/users/" + uid},
        {"PUT", "/v1/db/scores/" + uid},    {"PUT", "/v1/achievements/first_step"},
    };
    for (const auto& [method, path] : routes) {
        const auto reply = std::string(method) == "PUT" ? f.Put(path, deep, token) : f.Post(path, deep, token);
        EXPECT_EQ(reply.status, 400) << method << " " << path << ": " << reply.text.substr(0, 200);
        EXPECT_NE(reply.text.find("nests deeper"), std::string::npos) << path << ": " << reply.text.substr(0, 200);
    }
    EXPECT_EQ(f.Get("/healthz").status, 200);
}

}  // namespace

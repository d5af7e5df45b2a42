/*
 * Drives a running server over HTTP through ServerFixture and checks the status and body of its
 * answers for accounts, player records, the request log, achievements and analytics. Each test
 * starts its own fixture, gets a token by signing in or as an anonymous player, and sends it with
 * the later requests. Refusals are followed by a read where it matters, to show that the stored
 * data did not change. Tokens that should fail are made with TokenSigner or by altering a real
 * one.
 */
#include "server/ServerFixture.h"
#include "server/TokenSigner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using json = nlohmann::json;

// The json type keeps its keys sorted and dump() adds no spaces, so the same arguments give the
// same text and a record read back can be compared as a string.
std::string User(const std::string& name, std::int64_t gold) {
    return json{{"display_name", name}, {"gold", gold}, {"unlock_character_3", false}}.dump();
}

TEST(ApiTest, AccountsSignInExchangeRefreshAndSignOut) {
    ServerFixture f;
    const auto made = f.Post("/v1/accounts", R"({"name":"ann","password":"secret-pw"})");
    ASSERT_EQ(made.status, 201) << made.text;
    // A taken name is refused whatever the password. The two sign-ins after it show that a wrong
    // password and an unknown name get the same status.
    EXPECT_EQ(f.Post("/v1/accounts", R"({"name":"ann","password":"other-pw1"})").status, 409);
    EXPECT_EQ(f.Post("/v1/accounts/signin", R"({"name":"ann","password":"wrong-pw1"})").status, 401);
    EXPECT_EQ(f.Post("/v1/accounts/signin", R"({"name":"bob","password":"secret-pw"})").status, 401);
    const auto signedIn = f.Post("/v1/accounts/signin", R"({"name":"ann","password":"secret-pw"})");
    ASSERT_EQ(signedIn.status, 200);

    // Signing in gives only an id token here; this exchange turns it into a session with a uid, an
    // access token and a refresh token.
    const auto session = f.Post("/v1/auth/credential", json{{"id_token", signedIn.body["id_token"]}}.dump());
    ASSERT_EQ(session.status, 200) << session.text;
    EXPECT_EQ(session.body["display_name"], "ann");
    EXPECT_EQ(session.body["email"], "");
    const std::string uid = session.body["uid"];
    // An access token is no id token, and the other way round.
    EXPECT_EQ(f.Post("/v1/auth/credential", json{{"id_token", session.body["token"]}}.dump()).status, 401);
    EXPECT_EQ(f.Get("/v1/db/users/" + uid, signedIn.body["id_token"]).status, 401);

    const json refresh = {{"refresh_token", session.body["refresh_token"]}};
    const auto renewed = f.Post("/v1/auth/refresh", refresh.dump());
    ASSERT_EQ(renewed.status, 200);
    EXPECT_EQ(renewed.body["uid"], uid);
    EXPECT_EQ(f.Post("/v1/auth/refresh", refresh.dump()).status, 401) << "a refresh token works once";
    // The first refresh token is spent by now, so signing out has to use the one the renewal
    // returned. After that this one is refused too.
    const json next = {{"refresh_token", renewed.body["refresh_token"]}};
    EXPECT_EQ(f.Post("/v1/auth/signout", next.dump()).status, 204);
    EXPECT_EQ(f.Post("/v1/auth/refresh", next.dump()).status, 401);
}

TEST(ApiTest, PlayersReadAndWriteOnlyTheirOwnRecords) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    const auto [other, otherToken] = f.Anonymous();
    ASSERT_NE(uid, other);

    // A missing record is a null answer, not an error.
    const auto missing = f.Get("/v1/db/users/" + uid, token);
    EXPECT_EQ(missing.status, 200);
    EXPECT_EQ(missing.text, "null");
    ASSERT_EQ(f.Put("/v1/db/users/" + uid, User("???", 5), token).status, 200);
    EXPECT_EQ(f.Get("/v1/db/users/" + uid, token).text, User("???", 5));
    EXPECT_EQ(f.Get("/v1/db/users/" + uid, otherToken).status, 403);
    EXPECT_EQ(f.Get("/v1/db/users/" + uid).status, 401);
    EXPECT_EQ(f.Put("/v1/db/users/" + uid, User("x", 9), otherToken).status, 403);
    EXPECT_EQ(f.Put("/v1/db/version", "99", token).status, 403);
    // Reading the version needs no token, and null shows that the refused write before it stored
    // nothing.
    EXPECT_EQ(f.Get("/v1/db/version").text, "null");
    // Still 5 gold: the other player's write with 9 was answered with 403 and left no trace.
    EXPECT_EQ(f.Get("/v1/db/users/" + uid, token).text, User("???", 5));
}

TEST(ApiTest, BadRequestsGetAJsonErrorAndChangeNothing) {
    // With a limit of 1024 bytes the name of 2000 characters below is enough to be oversized,
    // while the other bodies stay under it.
    ServerConfig small;
    small.maxBodyBytes = 1024;
    ServerFixture f("", small);
    const auto [uid, token] = f.Anonymous();
    const std::string mine = "/v1/db/users/" + uid;
    ASSERT_EQ(f.Put(mine, User("kept", 1), token).status, 200);
    // The replacement depends on the last character so that the token is sure to change: one
    // ending in A gets BB, one with another ending gets AA. Its length stays the same.
    const std::string forged = token.substr(0, token.size() - 2) + (token.back() == 'A' ? "BB" : "AA");
    // Signed with the server's own secret and for the right player, so the expiry, one second
    // after the epoch, is the only thing wrong with it.
    const std::string expired = TokenSigner(ServerFixture::kSecret).Sign(TokenSigner::kAccess, uid, 1);
    // The reverse case: still valid for a minute and for the right player, but signed with a key
    // the server does not use.
    const std::string otherSecret =
        TokenSigner("another-secret-of-length").Sign(TokenSigner::kAccess, uid, TokenSigner::Now() + 60);

    // One PUT request and the status it must get; `what` names the case in a failure message.
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        std::string token;
        int status;
    };
    const std::vector<Case> cases = {
        {"malformed JSON", mine, "{\"display_name\":", token, 400},
        {"not an object", mine, "[1,2]", token, 400},
        {"wrong type", mine, R"({"display_name":"a","gold":"5","unlock_character_3":false})", token, 400},
        {"fractional gold", mine, R"({"display_name":"a","gold":1.5,"unlock_character_3":false})", token, 400},
        {"missing key", mine, R"({"display_name":"a","gold":5})", token, 400},
        {"extra key", mine, R"({"display_name":"a","gold":5,"unlock_character_3":false,"admin":true})", token, 400},
        {"unknown root", "/v1/db/secrets/" + uid, User("a", 1), token, 404},
        {"dot dot", "/v1/db/users/../users/" + uid, User("a", 1), token, 400},
        {"encoded dot dot", "/v1/db/users/%2e%2e/" + uid, User("a", 1), token, 400},
        {"encoded slash", "/v1/db/users%2F" + uid, User("a", 1), token, 400},
        {"empty segment", "/v1/db/users//" + uid, User("a", 1), token, 400},
        {"child of a record", mine + "/gold", "7", token, 400},
        {"oversized body", mine, User(std::string(2000, 'x'), 1), token, 413},
        {"no token", mine, User("a", 1), "", 401},
        {"forged token", mine, User("a", 1), forged, 401},
        {"expired token", mine, User("a", 1), expired, 401},
        {"token of another secret", mine, User("a", 1), otherSecret, 401},
        {"whole scores", "/v1/db/scores", "{}", token, 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = f.Put(c.path, c.body, c.token);
        EXPECT_EQ(reply.status, c.status) << reply.text;
        // Stops the test if the body is no object, because looking up a key in it would not be
        // valid then.
        ASSERT_TRUE(reply.body.is_object()) << reply.text;
        EXPECT_TRUE(reply.body["error"].is_string()) << reply.text;
    }
    EXPECT_EQ(f.Get("/v1/nosuch").status, 404);
    EXPECT_EQ(f.Get("/v1/db/scores?orderBy=name").status, 400);
    EXPECT_EQ(f.Get("/v1/db/scores?orderBy=score&limitToLast=0").status, 400);
    EXPECT_EQ(f.Get("/v1/db/scores?orderBy=score&limitToLast=x").status, 400);
    // The record written before the cases is still there, although many of them were aimed at the
    // same path.
    EXPECT_EQ(f.Get(mine, token).text, User("kept", 1));
    EXPECT_EQ(f.Get("/v1/db/scores").text, "null");
}

TEST(ApiTest, TheRequestLogHasOneLinePerRequestWithoutTokensOrBodies) {
    // The mutex and the lines are declared before the fixture so that they outlive it: the
    // callback holds references to both and the server may call it until it stops.
    std::mutex mutex;
    std::vector<std::string> lines;
    ServerConfig config;
    // Runs on the server's side while the test reads the same vector, hence the lock.
    config.requestLog = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    };
    ServerFixture f("", config);
    const auto [uid, token] = f.Anonymous();
    f.Put("/v1/db/users/" + uid, User("body-marker", 1), token);
    f.Get("/v1/db/scores?orderBy=score&limitToLast=3");
    // The line is written just after the answer has gone out.
    for (int i = 0; i < 200; ++i) {
        {
            // Polls up to 200 times with 10 ms between, about two seconds. If lines are still
            // missing then, the comparison below fails and shows which.
            std::lock_guard lock(mutex);
            if (lines.size() >= 3) {
                break;
            }
        }
        // Not holding the lock, so that the server can write the line meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard lock(mutex);
    // Lines of requests on different connections may land in either order.
    std::sort(lines.begin(), lines.end());
    // The query string of the scores request does not appear in its line, only the path.
    EXPECT_EQ(lines, (std::vector<std::string>{"GET /v1/db/scores 200", "POST /v1/auth/anonymous 200",
                                               "PUT /v1/db/users/" + uid + " 200"}));
    for (const std::string& line : lines) {
        // Looks for the first 20 characters only, so that a token logged in shortened form would
        // be found as well.
        EXPECT_EQ(line.find(token.substr(0, 20)), std::string::npos);
        EXPECT_EQ(line.find("body-marker"), std::string::npos);
    }
}

TEST(ApiTest, AchievementsAndAnalytics) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    EXPECT_EQ(f.Put("/v1/achievements/first_step", R"({"percent":100})", token).status, 200);
    // The answer to a lower percentage is the 100 reached before: progress does not go back.
    EXPECT_EQ(f.Put("/v1/achievements/first_step", R"({"percent":20})", token).body["percent"], 100.0);
    EXPECT_EQ(f.Put("/v1/achievements/nosuch", R"({"percent":100})", token).status, 404);
    EXPECT_EQ(f.Put("/v1/achievements/vip", R"({"percent":101})", token).status, 400);
    EXPECT_EQ(f.Put("/v1/achievements/vip", R"({"percent":100})").status, 401);
    // The refused writes to vip and nosuch left no entry behind.
    EXPECT_EQ(f.Get("/v1/achievements", token).body, (json{{"first_step", 100.0}}));

    // Events are accepted without a token.
    EXPECT_EQ(f.Post("/v1/analytics", R"({"events":[{"name":"launch"},{"name":"run_end","param":{"score":12}}]})")
                  .status,
              202);
    // In turn: no events, a space in the name, two parameters, a parameter that is a list, and a
    // body that is no object.
    for (const char* bad : {R"({"events":[]})", R"({"events":[{"name":"a b"}]})",
                            R"({"events":[{"name":"x","param":{"a":1,"b":2}}]})",
                            R"({"events":[{"name":"x","param":{"a":[1]}}]})", R"([])"}) {
        EXPECT_EQ(f.Post("/v1/analytics", bad).status, 400) << bad;
    }
    // A token is optional here, but one that is sent must be valid, even though the same kind of
    // body would pass without it.
    EXPECT_EQ(f.Post("/v1/analytics", R"({"events":[{"name":"x"}]})", "forged.token").status, 401);
}

}  // namespace

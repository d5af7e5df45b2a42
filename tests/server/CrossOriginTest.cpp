/*
 * Sends requests with different Origin headers to servers with and without a list of allowed
 * origins, and checks which CORS headers come back. Preflights are decided by the origin: 204 for
 * a listed one, 403 for others. Real requests get the same status whatever the origin, and only
 * the headers differ. The last two tests check how CorsPolicy turns origin text into one fixed
 * form, and that a bad entry stops startup before the database file is created.
 */
#include "server/CorsPolicy.h"
#include "server/ServerFixture.h"
#include "server/ServerTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// kPage is in the allowed list as written here, kOther only in another spelling, and kStranger
// differs from kPage in nothing but its port.
constexpr const char* kPage = "http://127.0.0.1:8000";
constexpr const char* kOther = "https://game.example";
constexpr const char* kStranger = "http://127.0.0.1:9999";

ServerConfig AllowingPages() {
    ServerConfig config;
    // The second entry has capitals and the default https port. It has to match kOther, which has
    // neither, so the tests using it also depend on normalising.
    config.allowedOrigins = {kPage, "HTTPS://Game.Example:443"};
    config.maxBodyBytes = 1024;
    return config;
}

httplib::Result Preflight(httplib::Client& client, const std::string& path, const std::string& origin) {
    // Asks leave for a PUT with a token and a content type. An empty origin means no Origin header
    // at all, not an empty one.
    httplib::Headers headers{{"Access-Control-Request-Method", "PUT"},
                             {"Access-Control-Request-Headers", "authorization,content-type"}};
    if (!origin.empty()) {
        headers.emplace("Origin", origin);
    }
    return client.Options(path.c_str(), headers);
}

TEST(CrossOriginTest, PreflightFromAnAllowedOriginIsAnsweredOnAnyApiRoute) {
    ServerFixture f("", AllowingPages());
    for (const char* path : {"/v1/auth/anonymous", "/v1/db/users/someone", "/v1/runs", "/healthz"}) {
        for (const char* origin : {kPage, kOther}) {
            const auto res = Preflight(*f.client, path, origin);
            ASSERT_TRUE(res) << path;
            EXPECT_EQ(res->status, 204) << path << " " << origin;
            // The answer names the one origin that asked, not the list, and Vary tells caches to
            // keep answers for different origins apart. The count below matters because browsers
            // refuse an answer that carries the header twice.
            EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), origin) << path;
            EXPECT_EQ(res->get_header_value("Vary"), "Origin");
            EXPECT_EQ(res->get_header_value("Access-Control-Allow-Methods"), "GET, POST, PUT");
            EXPECT_EQ(res->get_header_value("Access-Control-Allow-Headers"), "Authorization, Content-Type");
            EXPECT_EQ(res->get_header_value("Access-Control-Max-Age"), "600");
            EXPECT_EQ(res->get_header_value_count("Access-Control-Allow-Origin"), 1u);
            EXPECT_FALSE(res->has_header("Access-Control-Allow-Credentials"));
        }
    }
}

TEST(CrossOriginTest, PreflightFromAnyOtherOriginIsRefusedAndNothingIsReflected) {
    ServerFixture allowing("", AllowingPages());
    ServerFixture closed;  // the default: no origin listed
    // Near misses of a listed origin: another port, scheme, host, case, a path, the opaque origin.
    const std::vector<std::string> strangers = {kStranger,
                                                "https://127.0.0.1:8000",
                                                "http://localhost:8000",
                                                "http://127.0.0.1:8000/",
                                                "http://127.0.0.1:80001",
                                                "null",
                                                "*",
                                                "http://127.0.0.1:8000.evil.example"};
    for (ServerFixture* f : {&allowing, &closed}) {
        for (const std::string& origin : strangers) {
            // Some of these begin with the whole of kPage, such as port 80001 against 8000, so
            // comparing only the start would let them in.
            const auto res = Preflight(*f->client, "/v1/auth/anonymous", origin);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 403) << origin;
            EXPECT_TRUE(nlohmann::json::parse(res->body).contains("error")) << res->body;
            EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin")) << origin;
            EXPECT_FALSE(res->has_header("Access-Control-Allow-Methods")) << origin;
        }
        // The same request from the listed page shows that the first server refuses by origin,
        // while the second refuses this one too.
        const auto listed = Preflight(*f->client, "/v1/auth/anonymous", kPage);
        EXPECT_EQ(listed->status, f == &allowing ? 204 : 403);
    }
}

TEST(CrossOriginTest, OptionsWithoutAnOriginIsAPlainAnswer) {
    ServerFixture f("", AllowingPages());
    const auto res = Preflight(*f.client, "/v1/auth/anonymous", "");
    ASSERT_TRUE(res);
    // Without an Origin header this is no cross-origin question, so the answer lists the methods
    // in Allow and leaves the CORS headers out.
    EXPECT_EQ(res->status, 204);
    EXPECT_EQ(res->get_header_value("Allow"), "GET, POST, PUT, OPTIONS");
    EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));
    EXPECT_FALSE(res->has_header("Access-Control-Allow-Methods"));
}

TEST(CrossOriginTest, RealAnswersCarryTheOriginOnlyForAnAllowedOneErrorsIncluded) {
    ServerFixture f("", AllowingPages());
    const auto [uid, token] = f.Anonymous();
    const httplib::Headers bearer{{"Authorization", "Bearer " + token}};
    struct Case {
        const char* what;
        std::function<httplib::Result(const httplib::Headers&)> send;
        int status;
    };
    const std::vector<Case> cases = {
        {"sign-in",
         [&](const httplib::Headers& h) { return f.client->Post("/v1/auth/anonymous", h, "", "application/json"); },
         200},
        {"own record", [&](const httplib::Headers& h) { return f.client->Get("/v1/db/users/" + uid, h); }, 200},
        {"no token", [&](const httplib::Headers& h) { return f.client->Get("/v1/db/users/" + uid, h); }, 401},
        {"unknown route", [&](const httplib::Headers& h) { return f.client->Get("/v1/nosuch", h); }, 404},
        {"bad JSON",
         [&](const httplib::Headers& h) { return f.client->Put("/v1/db/users/" + uid, h, "{", "application/json"); },
         400},
        {"oversized body",
         [&](const httplib::Headers& h) {
             // Four times the 1024 bytes that AllowingPages permits.
             return f.client->Post("/v1/runs", h, std::string(4096, 'x'), "application/json");
         },
         413},
    };
    for (const Case& c : cases) {
        for (const char* origin : {kPage, kStranger}) {
            httplib::Headers headers{{"Origin", origin}};
            // This case must go without the token to get its 401; the others all carry it.
            if (std::string(c.what) != "no token") {
                headers.insert(bearer.begin(), bearer.end());
            }
            const auto res = c.send(headers);
            ASSERT_TRUE(res) << c.what;
            // The answer itself is the same for every origin: the browser decides who reads it.
            EXPECT_EQ(res->status, c.status) << c.what << " " << origin << ": " << res->body;
            EXPECT_EQ(res->get_header_value("Vary"), "Origin") << c.what;
            const bool allowed = std::string(origin) == kPage;
            // get_header_value gives an empty string for an absent header, so the count below is
            // what tells a missing header from an empty one.
            EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), allowed ? kPage : "")
                << c.what << " " << origin;
            EXPECT_EQ(res->get_header_value_count("Access-Control-Allow-Origin"), allowed ? 1u : 0u) << c.what;
            EXPECT_FALSE(res->has_header("Access-Control-Allow-Credentials"));
        }
    }
    // Without a list nothing changes: no CORS headers at all.
    ServerFixture closed;
    const auto res = closed.client->Get("/healthz", httplib::Headers{{"Origin", kPage}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));
    EXPECT_FALSE(res->has_header("Vary"));
}

TEST(CrossOriginTest, OriginsAreNormalisedOrRefusedWithTheReason) {
    // A port is dropped only where it is the scheme's default: 443 goes from https and 80 from
    // http, but 443 on http stays.
    const std::vector<std::pair<std::string, std::string>> good = {
        {"http://127.0.0.1:8000", "http://127.0.0.1:8000"},
        {"HTTPS://Game.Example", "https://game.example"},
        {"https://game.example:443", "https://game.example"},
        {"http://game.example:80", "http://game.example"},
        {"http://game.example:443", "http://game.example:443"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"http://[::1]", "http://[::1]"},
    };
    for (const auto& [text, origin] : good) {
        std::string problem;
        // On refusal the reason takes the place of the result, so a failed comparison prints why.
        EXPECT_EQ(CorsPolicy::Normalize(text, problem).value_or("refused: " + problem), origin) << text;
    }
    // Even a lone trailing slash counts as a path. Ports run from 1 to 65535, so 0 and 65536 are
    // the nearest values outside.
    for (const char* bad :
         {"*", "null", "", "game.example", "ftp://game.example", "http://", "http://:80", "http://game.example/",
          "http://game.example/play", "http://game.example?x=1", "http://user@game.example", "http://game.example:0",
          "http://game.example:65536", "http://game.example:x", "http://game.example:", "http://gam e.example",
          "http://[::1", "http://game.example:80:80"}) {
        std::string problem;
        EXPECT_FALSE(CorsPolicy::Normalize(bad, problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
    }
}

TEST(CrossOriginTest, ABadAllowedOriginStopsTheServerFromStarting) {
    TempDir dir;
    ServerConfig config;
    config.secret = ServerFixture::kSecret;
    config.db = "sqlite:" + (dir.Path() / "s.sqlite").string();
    // The secret and the database are filled in, so the slash at the end of the second origin is
    // what the refusal has to be about.
    config.allowedOrigins = {kPage, "http://127.0.0.1:8000/"};
    try {
        TapcrawlServer(config).Start();
        ADD_FAILURE() << "started with an origin that has a path";
    } catch (const std::runtime_error& e) {
        // The message has to quote the entry, so that it can be found among several in the list.
        EXPECT_NE(std::string(e.what()).find("http://127.0.0.1:8000/"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "s.sqlite")) << "refused before the store opened";

    // The command line refuses it as a usage error, before it looks for a secret or a store.
    std::ostringstream out, err;
    // The first --allow-origin is good and the second is not, so every occurrence has to be
    // checked, not just the first.
    const int code = ServerTool::Main(
        {"--db", config.db, "--listen", "127.0.0.1:0", "--allow-origin", kPage, "--allow-origin", "*"}, out, err);
    EXPECT_EQ(code, ServerTool::kUsage);
    EXPECT_NE(err.str().find("\"*\""), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("wildcard"), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("listening"), std::string::npos) << out.str();
}

}  // namespace

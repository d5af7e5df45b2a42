/*
 * Runs a server, in this process or as a child, sends it a few known requests, and checks what it
 * reports about them in its metrics and its access log. Counts and log lines appear shortly after
 * the answer they describe, so the in-process tests poll for a bounded time before they compare.
 * The child-process test stops the server first and then reads the finished file. Expected numbers
 * are exact, so adding a request to a test means adjusting them.
 */
#include "RawHttpClient.h"
#include "ServerProcess.h"
#include "server/ServerFixture.h"
#include "server/ServerMetrics.h"
#include "support/RecordedRun.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A function that returns a value cannot use ASSERT, so a failed request is recorded as a failure
// and yields "". Sample then gives -1 for whatever is looked up in it.
std::string Metrics(ServerFixture& f) {
    const auto res = f.client->Get("/metrics");
    EXPECT_TRUE(res);
    if (!res) {
        return "";
    }
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain; version=0.0.4");
    return res->body;
}

// The value of the series `series` (name and labels as written), or -1 when it is missing.
double Sample(const std::string& metrics, const std::string& series) {
    // The newline in front ties the match to the start of a line, which keeps it out of HELP and
    // TYPE comments; the space behind it rules out longer names that begin the same way. The
    // number starts after both, hence size + 2. A series on the very first line of the text would
    // not be found.
    const auto at = metrics.find("\n" + series + " ");
    return at == std::string::npos ? -1 : std::stod(metrics.substr(at + series.size() + 2));
}

TEST(OperationsTest, MetricsCountAnswersByRouteAndStatusRunChecksAndThrottles) {
    ServerFixture f;
    const auto [uid, token] = f.Anonymous();
    for (int i = 0; i < 3; ++i) {
        f.Get("/healthz");
    }
    f.Get("/v1/nosuch");
    f.Put("/v1/db/users/" + uid, R"({"display_name":"m","gold":1,"unlock_character_3":false})", token);
    const CommandLog log = RecordedRun(3, 1);
    ASSERT_EQ(f.Post("/v1/runs", log.ToJson(), token).status, 201);
    CommandLog tampered = log;
    // One point more than the log's commands earn: this run is counted as refused, while the lone
    // "{" below is counted as not_a_run_log.
    tampered.finalScore += 1;
    f.Post("/v1/runs", tampered.ToJson(), token);
    f.Post("/v1/runs", "{", token);
    RawHttpClient flood(f.server->Port());
    // Sent raw on a connection of its own. The 64 KiB header gets the request turned away with 431
    // before it has a route, so it counts under "none" and the /healthz count stays at 3, not 4.
    flood.Send("GET /healthz HTTP/1.1\r\nX-Big: " + std::string(64 * 1024, 'x') + "\r\n\r\n");
    ASSERT_EQ(flood.Read().value_or(RawHttpClient::Answer{}).status, 431);

    // Answers are counted once they went out, so the last ones may take a moment to show.
    std::string metrics;
    // Waits for the 431 because it was the last request sent. The wait ends after 100 rounds of 20
    // ms, about two seconds, and the comparisons below then report what is missing.
    for (int i = 0; i < 100; ++i) {
        metrics = Metrics(f);
        if (Sample(metrics, R"(tapcrawl_http_requests_total{method="GET",route="none",status="431"})") == 1) {
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
    // A 0 here still demands that the series is present, since Sample returns -1 for a missing
    // one.
    const std::vector<std::pair<std::string, double>> expected = {
        {R"(tapcrawl_http_requests_total{method="GET",route="/healthz",status="200"})", 3},
        {R"(tapcrawl_http_requests_total{method="GET",route="none",status="404"})", 1},
        {R"(tapcrawl_http_requests_total{method="PUT",route="/v1/db/{path*}",status="200"})", 1},
        {R"(tapcrawl_http_requests_total{method="POST",route="/v1/runs",status="201"})", 1},
        {R"(tapcrawl_http_requests_total{method="GET",route="none",status="431"})", 1},
        {R"(tapcrawl_http_request_duration_seconds_count{method="GET",route="/healthz"})", 3},
        {R"(tapcrawl_http_request_duration_seconds_bucket{method="GET",route="/healthz",le="+Inf"})", 3},
        {R"(tapcrawl_run_checks_total{outcome="accepted"})", 1},
        {R"(tapcrawl_run_checks_total{outcome="refused"})", 1},
        {R"(tapcrawl_run_checks_total{outcome="not_a_run_log"})", 1},
        {R"(tapcrawl_run_checks_total{outcome="not_checked"})", 0},
        {R"(tapcrawl_throttled_requests_total{route="/v1/runs"})", 0},
        {R"(tapcrawl_throttled_requests_total{route="/v1/auth/anonymous"})", 0},
        {"tapcrawl_store_errors_total", 0},
    };
    for (const auto& [series, value] : expected) {
        EXPECT_EQ(Sample(metrics, series), value) << series << "\n" << metrics;
    }
    // A lower bound, because the flood's connection may or may not still be open next to the one
    // that fetched the metrics.
    EXPECT_GE(Sample(metrics, "tapcrawl_http_connections_open"), 1);
    // Every line is a comment or a sample: name{labels} value.
    const std::regex sample(R"(^[a-z_]+(\{[a-z]+="[^"]*"(,[a-z]+="[^"]*")*\})? [0-9.e+-]+$)");
    std::istringstream lines(metrics);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.starts_with("# HELP ") || line.starts_with("# TYPE ") || std::regex_match(line, sample))
            << line;
    }
    // The buckets of a histogram only grow.
    double previous = 0;
    for (const double bound : ServerMetrics::kBuckets) {
        char le[32];
        // The text must equal the server's le label character for character; %.9g writes 0.5 as
        // "0.5", without trailing zeros. A label that does not match gives -1, which is below the
        // starting 0 and fails too.
        std::snprintf(le, sizeof le, "%.9g", bound);
        const double count = Sample(
            metrics, std::string(R"(tapcrawl_http_request_duration_seconds_bucket{method="GET",route="/healthz",le=")") +
                         le + "\"}");
        EXPECT_GE(count, previous) << le;
        previous = count;
    }
}

TEST(OperationsTest, TheAccessLogHasAJsonLinePerRequestAndNoSecrets) {
    std::mutex mutex;
    std::vector<std::string> lines;
    ServerConfig config;
    // The server calls this from its own threads, hence the mutex. Both captured objects are
    // declared before the fixture, so they outlive it and a line written during its shutdown still
    // has somewhere to go.
    config.accessLog = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    };
    ServerFixture f("", config);
    const auto [uid, token] = f.Anonymous();
    f.Post("/v1/accounts", R"({"name":"logged","password":"password-marker"})");
    f.Get("/v1/db/users/" + uid + "?secret=query-marker", token);
    f.Get("/v1/nosuch");
    // A line is written just after its answer went out.
    for (int i = 0; i < 200; ++i) {
        {
            // The lock ends with the inner block, before the sleep; held any longer, it would keep
            // the server from adding the lines this loop waits for.
            std::lock_guard lock(mutex);
            if (lines.size() >= 4) {
                break;
            }
        }
        std::this_thread::sleep_for(10ms);
    }
    std::lock_guard lock(mutex);
    // Four requests, four lines: the anonymous sign-in, the account, the read and the unknown
    // path.
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    std::map<std::string, nlohmann::json> byPath;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        // The first 24 characters of the token are enough to catch a shortened token as well as a
        // whole one.
        for (const std::string& secret : {token.substr(0, 24), std::string("password-marker"), std::string("query-marker")}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        const auto entry = nlohmann::json::parse(line);
        for (const char* key : {"time", "client", "method", "route", "path", "status", "bytes", "duration_ms"}) {
            EXPECT_TRUE(entry.contains(key)) << key << " in " << line;
        }
        EXPECT_EQ(entry["client"], "127.0.0.1");
        EXPECT_GE(entry["duration_ms"].get<double>(), 0.0);
        EXPECT_TRUE(std::regex_match(entry["time"].get<std::string>(),
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
            << entry["time"];
        // Works as a key because the four requests have different paths. The path is logged
        // without its query, so the read is found below without "?secret=...".
        byPath[entry["path"]] = entry;
    }
    const auto& read = byPath["/v1/db/users/" + uid];
    EXPECT_EQ(read["method"], "GET");
    EXPECT_EQ(read["route"], "/v1/db/{path*}");
    EXPECT_EQ(read["status"], 200);
    EXPECT_EQ(read["bytes"], 4) << "the body \"null\"";
    EXPECT_EQ(byPath["/v1/accounts"]["status"], 201);
    // A request that matched no route has a JSON null here, where the metrics use the label
    // "none".
    EXPECT_TRUE(byPath["/v1/nosuch"]["route"].is_null());
    EXPECT_EQ(byPath["/v1/nosuch"]["status"], 404);
}

TEST(OperationsTest, TheServerAppendsTheAccessLogToAnOwnerOnlyFile) {
    TempDir dir;
    const auto file = dir.Path() / "access.log";
    {
        // The process lives until the end of this block, which stops it; the file is read after
        // that, so no polling is needed.
        ServerProcess server({TAPCRAWL_SERVER_BINARY, "sqlite:" + (dir.Path() / "s.sqlite").string(),
                              ServerFixture::kSecret, {}, std::chrono::seconds(30)},
                             0, {"--access-log", file.string()});
        httplib::Client client("127.0.0.1", server.Port());
        // True for an answer of any status, so the 404 of the next request passes as well.
        ASSERT_TRUE(client.Get("/healthz"));
        ASSERT_TRUE(client.Get("/v1/nosuch"));
    }
    // Stopped with SIGTERM: every line is in.
    std::ifstream in(file);
    std::vector<nlohmann::json> entries;
    for (std::string line; std::getline(in, line);) {
        entries.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["route"], "/healthz");
    EXPECT_EQ(entries[1]["status"], 404);
    // Exactly mode 0600. The mask leaves the nine permission bits and drops set-id and sticky bits
    // from the comparison.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace

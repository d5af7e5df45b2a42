// What a run check may cost and which content it replays with: a log over
// the command cap is refused unread, a replay out of time is answered 503,
// and each server checks runs on its own content only, two contents in one
// process side by side.

#include "ServerProcess.h"
#include "command/CommandLog.h"
#include "server/ServerFixture.h"
#include "engine/ResourceStore.h"
#include "sim/Replay.h"
#include "support/RecordedRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::filesystem::path kGolden = TAPCRAWL_GOLDEN_DIR;

// The value as text, up to the end of its line, or "" when the name is missing. With a
// 10-character name found at 100 and the newline at 113, the value is the 113 - 100 - 10 - 1 = 2
// characters from 111. The first match anywhere counts, so pass the name with its labels to stay
// clear of comment lines.
std::string Metric(ServerFixture& f, const std::string& name) {
    const std::string text = f.Get("/metrics").text;
    const auto at = text.find(name + " ");
    return at == std::string::npos ? "" : text.substr(at + name.size() + 1, text.find('\n', at) - at - name.size() - 1);
}

TEST(RunCheckBudgetTest, ALogOverTheCommandCapIsRefusedUnreadAndOneOutOfTimeIsNotChecked) {
    const CommandLog played = RecordedRun(3, 1);
    // Makes the recorded log exceed the cap set below, and makes the later resize to 20 a real cut
    // instead of padding with default commands.
    ASSERT_GT(played.commands.size(), 20u);

    ServerConfig capped;
    capped.runCheck.maxCommands = 20;
    ServerFixture f("", capped);
    const auto [uid, token] = f.Anonymous();
    // A command that does not apply at its end: the cap answers before any replay would.
    CommandLog broken = played;
    broken.commands.push_back(Command::Tap({9, 9}));
    broken.hashes.clear();
    const CommandLog* const overCap[] = {&played, &broken};
    for (const CommandLog* log : overCap) {
        const auto reply = f.Post("/v1/runs", log->ToJson(), token);
        EXPECT_EQ(reply.status, 422) << reply.text;
        EXPECT_NE(reply.body.value("error", "").find("more than the 20 a run check replays"), std::string::npos)
            << reply.text;
    }
    // At the cap, a run is checked.
    CommandLog atCap = played;
    atCap.commands.resize(20);
    std::string error;
    // The recorded score and turn belong to the whole run. A local replay of the 20 remaining
    // commands supplies the figures the shortened log has to claim; with the old ones the check
    // would refuse it for a reason other than the cap.
    const auto figures = Replay::Run(atCap, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(figures) << error;
    atCap.finalScore = figures->score;
    atCap.finalTurn = figures->turn;
    const auto checked = f.Post("/v1/runs", atCap.ToJson(), token);
    EXPECT_EQ(checked.status, 201) << checked.text;

    ServerConfig hurried;
    // No time at all, so the deadline has passed by the time the replay looks at it. The command
    // cap keeps its default here, and the full log gets as far as the replay.
    hurried.runCheck.time = std::chrono::milliseconds(0);
    ServerFixture g("", hurried);
    const auto [other, otherToken] = g.Anonymous();
    const auto reply = g.Post("/v1/runs", played.ToJson(), otherToken);
    EXPECT_EQ(reply.status, 503) << reply.text;
    EXPECT_NE(reply.body.value("error", "").find("its time ran out"), std::string::npos) << reply.text;
    // A run that ran out of time is neither accepted nor refused, and has an outcome of its own in
    // the metrics.
    EXPECT_EQ(Metric(g, R"(tapcrawl_run_checks_total{outcome="not_checked"})"), "1");
}

TEST(RunCheckBudgetTest, TheServersCommandLineSetsTheBudget) {
    TempDir dir;
    ServerProcess server({TAPCRAWL_SERVER_BINARY, "sqlite:" + (dir.Path() / "s.sqlite").string(), ServerFixture::kSecret,
                          {}, std::chrono::seconds(30)},
                         0, {"--run-check-max-commands", "20", "--run-check-timeout", "60"});
    httplib::Client client("127.0.0.1", server.Port());
    const auto session = client.Post("/v1/auth/anonymous", "", "application/json");
    ASSERT_TRUE(session && session->status == 200);
    const std::string token = nlohmann::json::parse(session->body).value("token", "");
    // This log has more than 20 commands, so the 422 with the number 20 in its text shows that the
    // option reached the run check. The answer says nothing about the timeout option, beyond the
    // server having started with it.
    const auto reply = client.Post("/v1/runs", {{"Authorization", "Bearer " + token}}, RecordedRun(3, 1).ToJson(),
                                   "application/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 422);
    EXPECT_NE(reply->body.find("more than the 20 a run check replays"), std::string::npos) << reply->body;
}

TEST(RunCheckBudgetTest, EachServerChecksRunsOnItsOwnContentOnly) {
    std::string error;
    const auto golden = CommandLog::Load(kGolden / "runs" / "greedy-hero1-seed1.json", error);
    ASSERT_TRUE(golden) << error;
    const CommandLog shipped = RecordedRun(3, 1);
    // If both logs came from the same content, the refusals expected below could not happen.
    ASSERT_NE(golden->content, shipped.content);

    ServerConfig frozen;
    frozen.contentDir = kGolden / "content";
    ServerFixture onGolden("", frozen);
    // Started while the other server is still up: the test is about two contents in use in one
    // process at the same time.
    ServerFixture onShipped;
    const auto [uid, token] = onGolden.Anonymous();
    const auto [other, otherToken] = onShipped.Anonymous();
    // Each log is accepted by one server and refused by the other, so a 422 comes from the content
    // and not from a fault in the log. The members are references, so the fixtures, tokens and
    // logs must outlive the table.
    const struct {
        ServerFixture& server;
        const std::string& token;
        const CommandLog& log;
        int status;
    } cases[] = {
        {onGolden, token, *golden, 201},
        {onGolden, token, shipped, 422},
        {onShipped, otherToken, shipped, 201},
        {onShipped, otherToken, *golden, 422},
    };
    for (const auto& c : cases) {
        const auto reply = c.server.Post("/v1/runs", c.log.ToJson(), c.token);
        EXPECT_EQ(reply.status, c.status) << reply.text;
        if (c.status == 422) {
            // The error names the content the log was played on, not the one the server has.
            EXPECT_NE(reply.body.value("error", "").find("other content (" + c.log.content + ")"), std::string::npos)
                << reply.text;
        }
    }
}

}  // namespace

/*
 * Calls the server's command line entry point inside the test process and checks its exit code,
 * its messages and what it leaves in the store. Arguments that are malformed must give kUsage,
 * while well-formed ones that cannot be carried out give kFailed. Most cases here are refusals, so
 * Main returns at once and does not stay serving.
 */
#include "server/OpenStore.h"
#include "server/ServerTool.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// Replaces out and err on each call, so a test sees the output of its latest run alone.
int Tool(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int code = ServerTool::Main(args, o, e);
    out = o.str();
    err = e.str();
    return code;
}

TEST(ServerToolTest, AdminSetsTheVersionAndRefusesBadNumbers) {
    TempDir dir;
    const std::string db = "sqlite:" + (dir.Path() / "s.sqlite").string();
    std::string out, err;
    EXPECT_EQ(Tool({"admin", "set-version", "7", "--db", db}, out, err), 0) << err;
    // Opens the store afresh after the tool has returned, so the value read is one that was really
    // written to the file.
    EXPECT_EQ(OpenStore(db)->ReadNode("version"), "7");
    // Zero, a negative number, a fraction, a word, and a number too large for 32 bits.
    for (const char* bad : {"0", "-3", "7.5", "x", "99999999999"}) {
        EXPECT_EQ(Tool({"admin", "set-version", bad, "--db", db}, out, err), ServerTool::kUsage) << bad;
    }
    // None of the refused calls may have touched the version set before them.
    EXPECT_EQ(OpenStore(db)->ReadNode("version"), "7");
}

TEST(ServerToolTest, RefusesToServeWithoutASecretAndSaysWhy) {
    TempDir dir;
    const std::string db = "sqlite:" + (dir.Path() / "s.sqlite").string();
    // The environment running the tests may have this set, and with a secret the call below would
    // start serving and not return.
    unsetenv("TAPCRAWL_SECRET");
    std::string out, err;
    EXPECT_EQ(Tool({"--db", db, "--listen", "127.0.0.1:0"}, out, err), ServerTool::kFailed);
    EXPECT_NE(err.find("TAPCRAWL_SECRET"), std::string::npos) << err;
    // A secret file that does not exist counts as a failure to start, not as a usage error,
    // because the flag itself is well formed.
    EXPECT_EQ(Tool({"--db", db, "--secret-file", (dir.Path() / "none").string()}, out, err), ServerTool::kFailed);
    EXPECT_EQ(Tool({"--bogus", "1"}, out, err), ServerTool::kUsage);
    EXPECT_EQ(Tool({"--listen", "nope"}, out, err), ServerTool::kUsage);
}

TEST(ServerToolTest, RefusesBadLimitsBeforeServing) {
    TempDir dir;
    const std::string db = "sqlite:" + (dir.Path() / "s.sqlite").string();
    // The first pair spells out its type because the braced list takes its element type from it.
    // The values cover zero, negatives, fractions, exponents, words and an empty string.
    for (const std::vector<std::string>& flags :
         {std::vector<std::string>{"--header-timeout", "0"}, {"--idle-timeout", "-1"}, {"--body-timeout", "soon"},
          {"--drain-timeout", "1e9"}, {"--run-check-timeout", "0"}, {"--max-connections", "0"},
          {"--max-client-connections", "x"}, {"--max-header-bytes", "-5"}, {"--max-header-fields", "1.5"},
          {"--workers", ""}, {"--run-check-max-commands", "0"}, {"--run-check-max-commands", "many"}}) {
        // The other arguments are valid, so the limit under test is what should be refused.
        std::vector<std::string> args = {"--db", db, "--listen", "127.0.0.1:0"};
        args.insert(args.end(), flags.begin(), flags.end());
        std::string out, err;
        EXPECT_EQ(Tool(args, out, err), ServerTool::kUsage) << flags[0] << " " << flags[1];
        // The message has to name the flag, so that whoever starts the server knows which one to
        // correct.
        EXPECT_NE(err.find(flags[0]), std::string::npos) << err;
        EXPECT_EQ(out.find("listening"), std::string::npos);
    }
    // Looked at once after the whole loop: a single case that got as far as opening the database
    // would have left this file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "s.sqlite")) << "refused before the store opened";
}

}  // namespace

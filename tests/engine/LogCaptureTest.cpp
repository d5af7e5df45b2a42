/*
 * Checks how nested log captures stack: the innermost one receives the lines, and leaving its
 * scope puts back the sink it replaced.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

TEST(LogCaptureTest, KeepsOrSwallowsLinesAndRestoresTheSinkItReplaced) {
    LogCapture outer;
    {
        LogCapture swallow(false, false);
        EXPECT_FALSE(Log::Enabled()) << "nobody listens, so writers may skip building lines";
        Log::Write("dropped");
        Log::Write(std::string("dropped too"));
        EXPECT_TRUE(swallow.Lines().empty());
    }
    EXPECT_TRUE(outer.Lines().empty()) << "a swallowed line reaches no other sink";
    EXPECT_TRUE(Log::Enabled());
    {
        LogCapture echo(true);
        Log::Write("kept and passed on");
        EXPECT_TRUE(echo.Contains("kept and passed on"));
    }
    Log::Write(std::string_view("after"));
    // The echoed line is here too, because the inner capture passed it on as well as keeping it.
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"kept and passed on", "after"}));
}

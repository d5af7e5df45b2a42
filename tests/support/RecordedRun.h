#pragma once

#include "command/CommandLog.h"
#include "sim/BotRun.h"
#include "sim/Bots.h"
#include "sim/PlaySession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// A whole greedy-bot run on the shipped content, recorded as the game records
// it. Header-only: only the test programs that link the simulator include it.
inline CommandLog RecordedRun(std::uint64_t seed, int hero) {
    std::string error;
    SessionOptions options;
    options.capture = false;
    auto session = PlaySession::Open(options, error);
    EXPECT_TRUE(session) << error;
    CommandLog log;
    const auto player = Bots::Create("greedy");
    EXPECT_TRUE(BotRun::Play(*session, *player, seed, hero, error, &log)) << error;
    return log;
}

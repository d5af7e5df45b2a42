#pragma once

#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "sim/Scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A started session on the shipped content, with cards put on its first board.
struct SimFixture {
    explicit SimFixture(std::uint64_t seed = 1, int hero = 1, const std::vector<Scenario::Card>& board = {});

    PlaySession& Session() const { return *session; }
    // Plays a command that must apply.
    CommandOutcome Play(const Command& command);

    std::unique_ptr<PlaySession> session;
    std::unique_ptr<PlayCommands> commands;
};

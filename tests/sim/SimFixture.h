#pragma once

#include "engine/ResourceStore.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "sim/Scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A started session on the shipped content (or `content`), with cards put on its first board.
struct SimFixture {
    explicit SimFixture(std::uint64_t seed = 1, int hero = 1, const std::vector<Scenario::Card>& board = {},
                        const std::filesystem::path& content = ResourceStore::DefaultRoot());

    PlaySession& Session() const { return *session; }
    // Plays a command that must apply.
    CommandOutcome Play(const Command& command);

    std::unique_ptr<PlaySession> session;
    std::unique_ptr<PlayCommands> commands;
};

// The content tables as they stood when the rules tests were written: tests
// of rules on known records, seeds and boards play these, not the shipped ones.
inline std::filesystem::path RulesContent() { return std::filesystem::path(TAPCRAWL_TEST_FIXTURES) / "sim/content"; }

/*
 * Opens and starts a session, lays out the board and plays commands on it, reporting what goes
 * wrong as a test failure.
 */
#include "sim/SimFixture.h"

#include "sim/ScenarioRunner.h"

SimFixture::SimFixture(std::uint64_t seed, int hero, const std::vector<Scenario::Card>& board,
                       const std::filesystem::path& content) {
    std::string error;
    SessionOptions options;
    options.content = content;
    session = PlaySession::Open(options, error);
    // Each step needs the one before; the first to fail leaves its reason in error, and commands
    // stays null.
    if (!session || !session->Start(seed, hero, error) || !ScenarioRunner::PlaceBoard(*session, board, error)) {
        ADD_FAILURE() << error;
        return;
    }
    commands = std::make_unique<PlayCommands>(*session);
}

CommandOutcome SimFixture::Play(const Command& command) {
    const CommandOutcome outcome = commands->Play(command);
    EXPECT_TRUE(outcome.applied) << command.ToJson().dump() << ": " << outcome.error;
    return outcome;
}

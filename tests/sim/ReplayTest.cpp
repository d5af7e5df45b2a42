/*
 * Records runs as command logs, replays the logs through Replay::Run and compares where both
 * ended. The log and the state report are taken from the live session first, and the replay then
 * works from the log and the content folder alone. A replay can turn out in three ways: no result
 * and an error when the log does not fit, a result with matches false when the end or a state hash
 * differs, or a full match. The later tests reach the first two by altering one part of a good
 * log.
 */
#include "sim/SimFixture.h"

#include "sim/BotRun.h"
#include "sim/Bots.h"
#include "sim/Replay.h"
#include "sim/StateReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// The log is what gets replayed; the state is what the replay has to arrive at.
struct Played {
    CommandLog log;
    json state;
};

// A whole bot run: its log and the state it ended in.
Played PlayBot(const char* bot, std::uint64_t seed, int hero) {
    std::string error;
    SessionOptions options;
    options.capture = false;
    auto session = PlaySession::Open(options, error);
    EXPECT_TRUE(session) << error;
    Played played;
    const auto player = Bots::Create(bot);
    // The bot's commands reach played.log through the last argument, and the state is read only
    // after the run has ended, so both describe the same moment.
    EXPECT_TRUE(BotRun::Play(*session, *player, seed, hero, error, &played.log)) << error;
    played.state = StateReport::Of(*session);
    return played;
}

// Replays a log that must match in full, with one hash checked per command, and returns the end
// state in the form StateReport::Of gives.
json Replayed(const CommandLog& log) {
    std::string error;
    const auto result = Replay::Run(log, ResourceStore::DefaultRoot(), error);
    EXPECT_TRUE(result) << error;
    if (!result) {
        // EXPECT_TRUE does not stop the function, so this return keeps the missing result from
        // being read; the null also differs from any played state.
        return nullptr;
    }
    EXPECT_TRUE(result->matches);
    EXPECT_FALSE(result->divergence);
    EXPECT_EQ(result->hashesChecked, log.commands.size());
    json state = result->state;
    EXPECT_EQ(state["commands"], log.commands.size());
    // The replay adds its command count to the state and a live session's report has none, so it
    // must go before the two are compared.
    state.erase("commands");
    return state;
}

}  // namespace

TEST(ReplayTest, BotRunsReplayToTheSameBoardCardForCard) {
    // The random bot reaches the offers, the skill targets and their cancels; the heroes differ in their skills.
    for (const auto& [bot, seed, hero] : {std::tuple{"greedy", 3u, 1}, std::tuple{"greedy", 4u, 3},
                                          std::tuple{"random", 5u, 4}, std::tuple{"random", 6u, 2}}) {
        SCOPED_TRACE(std::string(bot) + " seed " + std::to_string(seed));
        const Played played = PlayBot(bot, seed, hero);
        // Guards against a run that ends so soon that matching it would prove little.
        ASSERT_GT(played.log.commands.size(), 20u);
        EXPECT_EQ(Replayed(played.log), played.state);
    }
}

TEST(ReplayTest, ARetryInTheMiddleReplaysToo) {
    SimFixture sim(9, 1);
    for (const Command& command : {Command::Tap({2, 3}), Command::Skill(1), Command::Retry(), Command::Tap({2, 1}),
                                   Command::Skill(2), Command::Tap({2, 1}), Command::Tap({1, 2})}) {
        sim.Play(command);
    }
    // Both must be copied out before the session is destroyed below. The commands object was built
    // on that session, so nothing is played through sim afterwards.
    const CommandLog log = sim.Session().Log();
    const json state = StateReport::Of(sim.Session());
    sim.session.reset();
    EXPECT_EQ(Replayed(log), state);
}

TEST(ReplayTest, ARunLeftByRetryEndsOnTheFiguresItWasLeftWith) {
    SimFixture sim(9, 1);
    for (const Command& command : {Command::Tap({2, 3}), Command::Skill(1), Command::Tap({2, 1})}) {
        sim.Play(command);
    }
    // The result dialog closes the log with the retry and the figures of the run it leaves.
    CommandLog log = sim.Session().Log();
    sim.Play(Command::Retry());
    // The log was copied before the retry, so its final figures are those of the run being left,
    // and the retry has to be added by hand. That gives four commands but hashes for the first
    // three only, and the replay must still match.
    log.commands.push_back(Command::Retry());
    // A fresh run stands at turn 1, so a sum above 1 shows that something was played or scored.
    ASSERT_GT(log.finalScore + log.finalTurn, 1) << "the run had figures to leave";
    sim.session.reset();

    std::string error;
    const auto result = Replay::Run(log, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(result) << error;
    EXPECT_TRUE(result->matches) << "replayed to score " << result->score << ", turn " << result->turn;
    EXPECT_EQ(result->score, log.finalScore);
    EXPECT_EQ(result->turn, log.finalTurn);
}

TEST(ReplayTest, ALogOfOtherContentOrOneThatStopsFittingIsRefused) {
    SimFixture sim(9, 1);
    sim.Play(Command::Tap({2, 3}));
    CommandLog log = sim.Session().Log();
    sim.session.reset();
    std::string error;

    // Altering a copy leaves log with its true content hash, needed for the message below and for
    // the second case.
    CommandLog other = log;
    other.content = "0123456789abcdef";
    EXPECT_FALSE(Replay::Run(other, ResourceStore::DefaultRoot(), error));
    EXPECT_EQ(error, "the log was played on content 0123456789abcdef, but the content under " +
                         ResourceStore::DefaultRoot().string() + " is " + log.content);

    // The tap at index 0 still fits; the added command at index 1 has no offer to answer, so the
    // error names commands[1].
    log.commands.push_back(Command::Offer(1));
    EXPECT_FALSE(Replay::Run(log, ResourceStore::DefaultRoot(), error));
    EXPECT_EQ(error, "commands[1] {\"offer\":1}: no item offer is open");
}

TEST(ReplayTest, AReplayThatEndsElsewhereDoesNotMatch) {
    SimFixture sim(9, 1);
    sim.Play(Command::Tap({2, 3}));
    CommandLog log = sim.Session().Log();
    sim.session.reset();
    // Wrong final figures are not an error: the replay runs through and reports the mismatch in
    // matches.
    log.finalScore += 1;
    std::string error;
    const auto result = Replay::Run(log, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(result) << error;
    EXPECT_FALSE(result->matches);
}

TEST(ReplayTest, StopsAtTheFirstCommandWhoseStateHashDiffersAndNamesIt) {
    SimFixture sim(9, 1);
    for (const Command& command : {Command::Tap({2, 3}), Command::Skill(1), Command::Tap({2, 1}), Command::Skill(1)}) {
        sim.Play(command);
    }
    CommandLog log = sim.Session().Log();
    sim.session.reset();
    ASSERT_EQ(log.hashes.size(), 4u);
    const std::uint64_t played = *log.hashes[1];
    // Only the recorded hash is changed, so the replay computes the true one. Hash 0 agrees and is
    // counted, hash 1 differs and is not, giving one hash checked but two commands played when the
    // replay stops.
    log.hashes[1] = played + 1;
    std::string error;
    const auto result = Replay::Run(log, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(result) << error;
    ASSERT_TRUE(result->divergence);
    EXPECT_EQ(result->divergence->index, 1u);
    EXPECT_EQ(result->divergence->command, Command::Skill(1));
    EXPECT_EQ(result->divergence->expected, played + 1);
    EXPECT_EQ(result->divergence->got, played);
    EXPECT_EQ(result->hashesChecked, 1u);
    EXPECT_EQ(result->state["commands"], 2);
    EXPECT_FALSE(result->matches);

    // A log from before the hashes replays on its figures alone.
    log.hashes.clear();
    const auto unchecked = Replay::Run(log, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(unchecked) << error;
    EXPECT_FALSE(unchecked->divergence);
    EXPECT_EQ(unchecked->hashesChecked, 0u);
    EXPECT_TRUE(unchecked->matches);
}

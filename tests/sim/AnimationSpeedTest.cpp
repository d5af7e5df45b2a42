#include "sim/SimFixture.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "sim/BotRun.h"
#include "sim/Bots.h"
#include "sim/Replay.h"
#include "sim/StateReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

struct Played {
    json state;
    int frames = 0;
};

// The commands of `log` played on a fresh session whose player chose `speed`:
// the state they end in and the frames they took.
Played PlayAtSpeed(const CommandLog& log, int speed) {
    std::string error;
    auto session = PlaySession::Open(SessionOptions{}, error);
    EXPECT_TRUE(session) << error;
    GVar::Config().AnimationSpeed = speed;
    EXPECT_TRUE(session->Start(log.seed, log.hero, error)) << error;
    EXPECT_EQ(session->GetWorld().TimeScale(), static_cast<float>(speed)) << "the play screen runs at the setting";
    const long start = session->GetWorld().GetTime().frameCount;
    PlayCommands commands(*session);
    for (const Command& command : log.commands) {
        const CommandOutcome outcome = commands.Play(command);
        EXPECT_TRUE(outcome.applied) << command.ToJson().dump() << ": " << outcome.error;
    }
    Played played{StateReport::Of(*session), static_cast<int>(session->GetWorld().GetTime().frameCount - start)};
    GVar::Config().AnimationSpeed = 1;
    return played;
}

TEST(AnimationSpeedTest, EverySpeedEndsWhereTheSimulatorsReplayOfTheSameLogEnds) {
    // A random bot's run reaches fights, pick-ups, offers and skills.
    CommandLog log;
    {
        std::string error;
        auto session = PlaySession::Open(SessionOptions{}, error);
        ASSERT_TRUE(session) << error;
        const auto bot = Bots::Create("random");
        ASSERT_TRUE(BotRun::Play(*session, *bot, 5, 4, error, &log)) << error;
    }
    ASSERT_GT(log.commands.size(), 20u);
    std::string error;
    const auto replayed = Replay::Run(log, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(replayed) << error;
    ASSERT_TRUE(replayed->matches);
    json expected = replayed->state;
    expected.erase("commands");

    int framesAtNormalSpeed = 0;
    for (const int speed : GlobalConfig::AnimationSpeeds) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        const Played played = PlayAtSpeed(log, speed);
        EXPECT_EQ(played.state, expected);
        if (speed == 1) {
            framesAtNormalSpeed = played.frames;
        } else {
            // Fewer, not speed times fewer: a headless step is coarse, and every command takes a frame or two.
            EXPECT_LT(played.frames, framesAtNormalSpeed) << "the turns did not play faster";
        }
    }
}

}  // namespace

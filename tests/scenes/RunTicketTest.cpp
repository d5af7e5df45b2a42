/*
 * Runs the game against a real server on the local machine and checks how a run gets its ticket. A
 * player signs in, a ticket is fetched for the chosen hero, and the run recorded on entering the
 * play screen must carry that ticket and its seed. With the server stopped, the run must still
 * start and be recorded, but without a ticket.
 */
#include "ScenesFixture.h"

#include "command/RunRecorder.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "online/CloudAPI.h"
#include "online/CloudEndpoint.h"
#include "online/CloudJobLoadRunTicket.h"
#include "online/CloudQueue.h"
#include "scenes/GameScenes.h"
#include "server/RunTicket.h"
#include "server/TapcrawlServer.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Shared by the server that signs the tickets and the test that verifies them; with different
// values verification would fail.
constexpr const char* kSecret = "a-test-secret-of-some-length";

// The game in front of a real service on loopback: the way a run comes to start on the service's ticket.
class RunTicketTest : public ScenesFixture {
protected:
    RunTicketTest() : recorder(dir.Path()) {
        ServerConfig config;
        config.db = "sqlite:" + (dir.Path() / "server.db").string();
        config.secret = kSecret;
        config.passwordLimits = PasswordLimits::Minimum();
        server = std::make_unique<TapcrawlServer>(std::move(config));
        // Start returns the port in use, so the server has to be running before the address can be
        // put together.
        CloudEndpoint::Configure("http://127.0.0.1:" + std::to_string(server->Start()), dir.Path());
        t.world.RegisterService<RunRecorder>(recorder);
    }
    ~RunTicketTest() override {
        GVar::Cloud().SignOut();
        // The game state is global, so the hero chosen in a test is put back for whichever test
        // runs next.
        GVar::Game().HeroID = 1;
        server->Stop();
        CloudEndpoint::Clear();
    }

    // Frames, with the service's answers let in between, until `done` or ten seconds.
    template <typename Done>
    bool StepUntil(Done done) {
        // The limit turns an answer that does not come into a failed assertion instead of a test
        // that hangs. The steady clock is not moved by changes to the system time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            t.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Declared first and so destroyed last: the server's database and the recorder's files both
    // live in this folder.
    TempDir dir;
    std::unique_ptr<TapcrawlServer> server;
    RunRecorder recorder;
};

TEST_F(RunTicketTest, ARunStartsOnTheTicketTheServiceIssuedForItsPlayerAndHero) {
    Open(GameScenes::Splash);
    GVar::Cloud().Initialize();
    ASSERT_TRUE(StepUntil([this] { return log.Contains("JobFinished : CloudJobInitAuth"); }));
    GVar::Cloud().SignInAnonymous();
    ASSERT_TRUE(StepUntil([] { return !GVar::Cloud().UserID().empty(); })) << "no player signed in";
    GVar::Game().HeroID = 2;
    // A ticket asked for the hero before the choice is followed by one for the chosen hero.
    const auto asking = [] { return GVar::Cloud().Queue().HasType<CloudJobLoadRunTicket>(); };
    // Waits in two stages. The first lets a request made for the earlier hero finish; the single
    // frame after it gives the game a chance to ask again for hero 2, and the last wait lets that
    // request finish too.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("JobFinished : CloudJobLoadRunTicket") && !asking(); }));
    t.Step();
    ASSERT_TRUE(StepUntil([&] { return !asking(); }));

    Open(GameScenes::Main);
    const CommandLog& run = recorder.Log();
    ASSERT_FALSE(run.ticket.empty()) << "the run started without a ticket";
    const auto ticket = RunTicket::Verify(TokenSigner(kSecret), run.ticket);
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->uid, GVar::Cloud().UserID());
    EXPECT_EQ(ticket->hero, 2);
    // The run has to be played on the seed named in the ticket, not on one the game picked itself.
    EXPECT_EQ(ticket->seed, run.seed);
    EXPECT_EQ(run.hero, 2);
}

TEST_F(RunTicketTest, WithoutTheServiceARunPlaysOnItsOwnSeedAndDoesNotRank) {
    // Stopped before the play screen opens, so no ticket can be fetched for this run.
    server->Stop();
    Open(GameScenes::Main);
    EXPECT_TRUE(recorder.IsRecording());
    EXPECT_TRUE(recorder.Log().ticket.empty());
}

}  // namespace

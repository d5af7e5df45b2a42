#include "GameWindow.h"

#include "core/GVar.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "online/CloudAPI.h"
#include "online/CloudQueue.h"
#include "panels/PlayActions.h"
#include "panels/ResultDialog.h"
#include "scenes/AccountDialog.h"
#include "server/ServerSecret.h"
#include "server/TapcrawlServer.h"
#include "support/TestWorld.h"
#include "view/ImageMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

enum class eService { Embedded, Server };

std::string NameOf(const testing::TestParamInfo<eService>& info) {
    return info.param == eService::Embedded ? "Embedded" : "Server";
}

// A player who signs up for an account on the splash screen, plays a run
// and closes the window, against the service the game embeds and against a
// shared server: the online client's threads run beside every turn.
class SignedInPlaythroughTest : public testing::TestWithParam<eService> {
protected:
    AppOptions Service() {
        AppOptions options;
        if (GetParam() == eService::Embedded) {
            options.online = eOnlineMode::Embedded;
            return options;
        }
        ServerConfig config;
        config.db = "sqlite:" + (serverDir.Path() / "service.sqlite").string();
        config.secret = ServerSecret::LoadOrCreate(serverDir.Path() / "service.secret");
        config.passwordLimits = PasswordLimits::Minimum();
        // The window is driven faster than real time.
        config.minPlayTimeShare = 0.0;
        server = std::make_unique<TapcrawlServer>(std::move(config));
        options.online = eOnlineMode::Server;
        options.serverUrl = "http://127.0.0.1:" + std::to_string(server->Start());
        return options;
    }

    void TapField(GameWindow& game, const std::string& name) {
        for (InputField* field : game.world->FindAll<InputField>()) {
            if (field->Object().Name() == name) {
                game.TapAndSettle(field->Object().WorldRect());
                return;
            }
        }
        ADD_FAILURE() << "no field " << name;
    }

    // Taps a banner on screen; false when none is showing.
    static bool TapBanner(GameWindow& game) {
        for (ImageMessage* banner : game.world->FindAll<ImageMessage>()) {
            if (banner->Object().IsActiveInHierarchy()) {
                game.TapAndSettle(banner->Object().WorldRect());
                return true;
            }
        }
        return false;
    }

    static bool Logged(const LogCapture& log, const std::string& line) {
        return std::find(log.Lines().begin(), log.Lines().end(), line) != log.Lines().end();
    }

    TempDir serverDir;
    TempDir data;
    std::unique_ptr<TapcrawlServer> server;
};

TEST_P(SignedInPlaythroughTest, APlayerSignsUpPlaysTurnsAndClosesTheWindow) {
    LogCapture log(true);
    {
        GameWindow game(data.Path(), Service());
        // The splash screen's choices open once the service has answered.
        ASSERT_TRUE(game.FramesUntil([&] { return game.TapButton("Account"); })) << "no account button";
        ASSERT_TRUE(game.FramesUntil([&] {
            const auto dialogs = game.world->FindAll<AccountDialog>();
            return !dialogs.empty() && dialogs.front()->IsOpen();
        })) << "the account dialog did not open";
        TapField(game, "Name");
        game.Type("walker");
        TapField(game, "Password");
        game.Type("correct horse battery");
        ASSERT_TRUE(game.FramesUntil([&] { return game.TapButton("Create"); }));
        ASSERT_TRUE(game.FramesUntil([&] { return game.world->ActiveScene() == GameScenes::Menu; }))
            << "the new account did not reach the menu";
        ASSERT_TRUE(GVar::Cloud().User) << "not signed in";
        EXPECT_FALSE(GVar::Cloud().UserID().empty());

        // The first launch asks for a language.
        ASSERT_TRUE(game.FramesUntil([&] { return game.TapButton("Option0"); })) << "no language to pick";
        ASSERT_TRUE(game.TapButton("Apply"));
        ASSERT_TRUE(game.TapButton("Play"));
        ASSERT_TRUE(game.TapButton("Go"));
        ASSERT_EQ(game.world->ActiveScene(), GameScenes::Main);
        game.Frames(60);
        ASSERT_TRUE(game.TapButton("Close")) << "no tutorial on the first run";

        // Every kill and turn reports an achievement through a worker thread.
        game.PlayTurns(25);
        Stage* stage = game.TheStage();
        ASSERT_NE(stage, nullptr);
        EXPECT_GE(stage->Turn() - 1, 5) << "the taps reached no card";

        // A run's end sends the score with the run's log, which the service
        // replays before it ranks it: the hero died, or the player starts over.
        if (static_cast<int>(*stage->Hero()->HP()) > 0) {
            ASSERT_TRUE(game.FramesUntil([&] { return PlayActions::CanAct(*game.world); }));
            // A boss's banner holds until it is tapped away.
            ASSERT_TRUE(game.FramesUntil([&] { return !TapBanner(game); }));
            game.PressEscape();
        }
        ASSERT_TRUE(game.FramesUntil([&] {
            const auto dialogs = game.world->FindAll<ResultDialog>();
            return !dialogs.empty() && dialogs.front()->IsVisible() && PlayActions::CanAct(*game.world);
        })) << "no result dialog";
        // The dialog's opening settles before the player's finger lands.
        game.Frames(30);
        ASSERT_TRUE(game.TapButton("Retry"));
        // Ending a living run may ask first.
        game.TapButton("Yes");
        ASSERT_TRUE(game.FramesUntil([] { return GVar::Cloud().Queue().IsEmpty(); }));
        EXPECT_TRUE(Logged(log, "SaveMyScore task completed")) << "the score was not taken";
        EXPECT_FALSE(Logged(log, "SaveMyScore Failed"));

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        game.Frames(1);
        EXPECT_TRUE(game.loop->QuitRequested());
    }
    if (server) {
        server->Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Services, SignedInPlaythroughTest, testing::Values(eService::Embedded, eService::Server),
                         NameOf);

}  // namespace

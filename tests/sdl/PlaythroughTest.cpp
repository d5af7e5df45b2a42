#include "GameWindow.h"

#include "board/CellIndex.h"
#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "command/CommandLog.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "scenes/GameScenes.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "support/TestWorld.h"
#include "view/CardTemplates.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(PlaythroughTest, APlayerGoesFromTheSplashScreenThroughARunToARetry) {
    if (std::getenv("TAPCRAWL_REAL_WINDOW")) {
        SDL_Log("playing in a real window on %s", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "?");
    }
    TempDir data;
    GameWindow game(data.Path());

    ASSERT_TRUE(game.TapButton("Anonymous")) << "no guest button on the splash screen";
    ASSERT_EQ(game.world->ActiveScene(), GameScenes::Menu);
    // The first launch asks for a language from an open list; picking one and
    // applying it leads on to the menu.
    ASSERT_TRUE(game.TapButton("Option0"));
    ASSERT_TRUE(game.TapButton("Apply"));
    ASSERT_TRUE(game.TapButton("Play"));
    ASSERT_EQ(game.world->ActiveScene(), GameScenes::Prepare);
    ASSERT_TRUE(game.TapButton("Go"));
    ASSERT_EQ(game.world->ActiveScene(), GameScenes::Main);
    game.Frames(60);
    // The tutorial opens on the first run; closing it starts play.
    ASSERT_TRUE(game.TapButton("Close"));

    game.PlayTurns(5);
    Stage* stage = game.TheStage();
    ASSERT_NE(stage, nullptr);
    // The turn counter starts at 1 and counts up with every turn played.
    const int turns = stage->Turn() - 1;
    ASSERT_GE(turns, 2) << "the taps reached no card";
    ASSERT_TRUE(game.recorder.IsRecording());
    EXPECT_GE(static_cast<int>(game.recorder.Log().commands.size()), turns);

    // Escape pauses into the result dialog (a hero who died already sees it);
    // its Retry starts a new run and files the old run's log in the history.
    // Ending a run the hero still lives in is asked first.
    const bool alive = static_cast<int>(*stage->Hero()->HP()) > 0;
    if (alive) {
        game.PressEscape();
    }
    ASSERT_TRUE(game.TapButton("Retry")) << "Escape did not open the result dialog";
    if (alive) {
        ASSERT_TRUE(game.TapButton("Yes")) << "no question before the living run ended";
    }
    game.Frames(120);
    EXPECT_LE(game.TheStage()->Turn(), 1) << "the new run did not start over";

    int filed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game.recorder.HistoryDir())) {
        std::string error;
        const auto log = CommandLog::Load(entry.path(), error);
        ASSERT_TRUE(log) << error;
        EXPECT_GE(static_cast<int>(log->commands.size()), turns);
        ++filed;
    }
    EXPECT_EQ(filed, 1);

    // Closing the window ends the app.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    game.Frames(1);
    EXPECT_TRUE(game.loop->QuitRequested());
}

}  // namespace

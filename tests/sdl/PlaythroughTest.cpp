#include "PlayScreenWindow.h"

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

// The whole app in a window, driven only through SDL's own event queue the
// way a player drives it: taps on what is drawn, and the Escape key.
struct GameWindow : SdlFixture {
    explicit GameWindow(const std::filesystem::path& dataDir) : recorder(dataDir) {
        platform->SetReachability(eNetworkReachability::NotReachable);
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        GameScenes::Register(*world);
        world->RegisterService<RunRecorder>(recorder);
        Singleton::Init();
        world->LoadScene(GameScenes::Splash);
        Frames(30);
    }

    // A tap on `rect`, then time for what it starts.
    void TapAndSettle(const Rect& rect) {
        TapAt(rect);
        Frames(60);
    }

    // Taps the usable button called `name`; false when none is on screen.
    bool TapButton(const std::string& name) {
        for (Button* button : world->FindAll<Button>()) {
            if (button->Object().Name() == name && button->IsInteractable()) {
                TapAndSettle(button->Object().WorldRect());
                return true;
            }
        }
        return false;
    }

    void PressEscape() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&event);
            Frames(1);
        }
        Frames(30);
    }

    Stage* TheStage() const {
        const auto stages = world->FindAll<Stage>();
        return stages.empty() ? nullptr : stages.front();
    }

    // Taps the hero's neighbours until `turns` turns were played or the hero died.
    void PlayTurns(int turns) {
        Stage* stage = TheStage();
        for (int attempt = 0; attempt < 60 && stage->Turn() < turns && static_cast<int>(*stage->Hero()->HP()) > 0;
             ++attempt) {
            const auto target = NeighbourToTry(*stage, attempt);
            if (ICard* card = target ? stage->Cards()->GetCard(*target) : nullptr) {
                TapAndSettle(card->GetSceneObject().WorldRect());
                Frames(90);
            }
        }
    }

    RunRecorder recorder;
};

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

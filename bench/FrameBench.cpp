// Drawing cost with SDL's software renderer on its dummy video driver: one
// play-screen frame (16 cards with their numbers, floating numbers and a
// message banner) against an empty frame of the same 720 x 1280 target; the
// goal is under 3 times the empty frame. The effects fly on between frames,
// as they do in play, so what moves is drawn anew each frame (the ratio is
// the counter x_empty); the whole-frame variant redraws everything, the cost
// of a frame in which all of it moves. And the time from start (libraries,
// window, content, first screen) to the first frame drawn of the menu and of
// the play screen; the goal is under 300 ms. The start to the first menu
// frame is also set against an empty SDL program that starts the same
// libraries (video and audio, fonts, images, the mixer with its device) and
// draws one frame, timed in the same run: the counter x_empty_program. Run
// again in one process, both find their libraries loaded and warm, so the
// empty program costs next to nothing here; a cold process start, loader
// included, is counted by scripts/startup-instructions.

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Singleton.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/sdl/DrawListBuilder.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/GameScenes.h"
#include "stage/PlayScreenBuilder.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/CardTemplates.h"
#include "view/DamageFloaterPool.h"
#include "view/SystemMessage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

void UseHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

struct PlayScreen {
    PlayScreen() : platform(SdlWindow::Settings{"bench", 720, 1280, false}), resources(ResourceStore::DefaultRoot()),
                   world(platform, resources), loop(platform, world, resources.Root() / "Fonts") {
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        Singleton::Init();
        Random::Rules().Seed(5);
        GVar::Game().HeroID = 1;
        PlayScreenBuilder::Build(world);
        for (int i = 0; i < 120; ++i) {
            loop.RunFrame(1.0f / 60.0f);
        }
    }

    // Floating numbers over a few cards and the message banner, caught mid-flight.
    void StartEffects() {
        PushEffects();
        for (int i = 0; i < 8; ++i) {
            loop.RunFrame(1.0f / 60.0f);
        }
    }

    void PushEffects() {
        if (auto pools = world.FindAll<DamageFloaterPool>(); !pools.empty()) {
            for (int i = 0; i < 4; ++i) {
                pools.front()->PushDamage({180.0f + 120.0f * i, 500.0f}, 3 + i);
            }
            pools.front()->PushScore({360.0f, 700.0f}, 10);
        }
        if (auto messages = world.FindAll<SystemMessage>(); !messages.empty()) {
            messages.front()->Show("You cannot go there", Color{1.0f, 0.3f, 0.3f, 1.0f}, 1.5f);
        }
    }

    // The next frame of the effects' flight; a new burst once the last one has landed.
    void Advance() {
        constexpr int kFlightFrames = 56;  // a floating number lives 0.9 s
        if (++m_flightFrame == kFlightFrames) {
            m_flightFrame = 0;
            PushEffects();
        }
        Step();
    }

    // The next frame of the world.
    void Step() {
        platform.AdvanceClock(1.0f / 60.0f);
        world.Frame(1.0f / 60.0f);
    }

    SdlPlatform platform;
    ResourceStore resources;
    World world;
    SdlFrameLoop loop;

private:
    int m_flightFrame = 8;
};

std::unique_ptr<PlayScreen> g_screen;

PlayScreen& Screen() {
    if (!g_screen) {
        UseHeadlessSdl();
        g_screen = std::make_unique<PlayScreen>();
        g_screen->StartEffects();
    }
    return *g_screen;
}

void BM_EmptyFrame(benchmark::State& state) {
    PlayScreen& screen = Screen();
    SceneRenderer renderer(screen.platform.Window().Renderer(), screen.resources.Root() / "Fonts");
    const std::vector<DrawCommand> nothing;
    for (auto _ : state) {
        renderer.Draw(nothing);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Average time of `frame`, run `count` times.
template <typename Frame>
double MicrosecondsPer(int count, Frame frame) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        frame();
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / count;
}

void PlayScreenFrames(benchmark::State& state, bool keepStillLayer) {
    PlayScreen& screen = Screen();
    SceneRenderer renderer(screen.platform.Window().Renderer(), screen.resources.Root() / "Fonts");
    renderer.keepStillLayer = keepStillLayer;
    DrawListBuilder list;
    const Vector2 output = screen.platform.Window().OutputSize();
    // Fills the texture caches and lets the still part settle, as the frames before it did.
    for (int i = 0; i < 4; ++i) {
        list.Build(screen.world, output);
        renderer.Draw(list.Commands());
    }
    double drawnMicroseconds = 0.0;
    std::uint64_t lastDigest = 0;
    for (auto _ : state) {
        // The next frame the frame loop would draw: one in which something moved.
        state.PauseTiming();
        for (int i = 0; i < 60; ++i) {
            screen.Advance();
            list.Build(screen.world, output);
            if (list.Digest() != lastDigest) {
                break;
            }
        }
        lastDigest = list.Digest();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        list.Build(screen.world, output);
        renderer.Draw(list.Commands());
        drawnMicroseconds += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["draw_commands"] = static_cast<double>(list.Commands().size());
    state.counters["kept_commands"] = static_cast<double>(renderer.LastKeptCount());
    state.counters["layer_redraws"] = static_cast<double>(renderer.StillLayerRedraws());
    const std::vector<DrawCommand> nothing;
    const double empty = MicrosecondsPer(200, [&] { renderer.Draw(nothing); });
    state.counters["x_empty"] = drawnMicroseconds / static_cast<double>(state.iterations()) / empty;
}

void BM_PlayScreenFrame(benchmark::State& state) { PlayScreenFrames(state, true); }
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayScreenFrameDrawnWhole(benchmark::State& state) { PlayScreenFrames(state, false); }
BENCHMARK(BM_PlayScreenFrameDrawnWhole)->Unit(benchmark::kMicrosecond);

// Whole turns: a tap next to the hero, then every frame the frame loop would
// draw until the board is at rest again (strikes, slides, pops, new cards,
// changed numbers). The time is the drawing of one turn; the counters give
// the average drawn frame against an empty frame timed in the same run
// (x_empty, goal under 3), as the frame loop draws them.
void PlayScreenTurns(benchmark::State& state, bool keepStillLayer) {
    PlayScreen& screen = Screen();
    SceneRenderer renderer(screen.platform.Window().Renderer(), screen.resources.Root() / "Fonts");
    renderer.keepStillLayer = keepStillLayer;
    DrawListBuilder list;
    const Vector2 output = screen.platform.Window().OutputSize();
    Stage* stage = screen.world.FindAll<Stage>().front();
    // The board at rest drawn first, as the frame loop had drawn it before the
    // first tap: the turns start from filled caches and a kept layer.
    for (int i = 0; i < 4; ++i) {
        list.Build(screen.world, output);
        renderer.Draw(list.Commands());
    }
    std::uint64_t drawnFrames = 0, framesWithoutLayer = 0, lastDigest = list.Digest();
    const std::uint64_t warmUpRedraws = renderer.StillLayerRedraws();
    double drawnMicroseconds = 0.0;
    int tap = 0;
    for (auto _ : state) {
        double turnMicroseconds = 0.0;
        const CellIndex hero = stage->Hero()->Index();
        const CellIndex neighbours[] = {{hero.row + 1, hero.col}, {hero.row, hero.col + 1},
                                        {hero.row - 1, hero.col}, {hero.row, hero.col - 1}};
        for (int i = 0; i < 4; ++i) {
            const CellIndex cell = neighbours[(tap + i) % 4];
            if (ICard* card = cell.row >= 0 && cell.row < 4 && cell.col >= 0 && cell.col < 4
                                  ? stage->Cards()->GetCard(cell) : nullptr) {
                stage->OnCellClicked(*card);
                break;
            }
        }
        ++tap;
        for (int frame = 0; frame < 150; ++frame) {
            screen.Step();
            list.Build(screen.world, output);
            if (list.Digest() == lastDigest && !renderer.DrewStandIns()) {
                continue;
            }
            lastDigest = list.Digest();
            const auto start = std::chrono::steady_clock::now();
            renderer.Draw(list.Commands());
            turnMicroseconds += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            ++drawnFrames;
            framesWithoutLayer += renderer.LastKeptCount() == 0 ? 1 : 0;
        }
        state.SetIterationTime(turnMicroseconds / 1e6);
        drawnMicroseconds += turnMicroseconds;
    }
    const std::vector<DrawCommand> nothing;
    const double empty = MicrosecondsPer(200, [&] { renderer.Draw(nothing); });
    const double perFrame = drawnFrames ? drawnMicroseconds / static_cast<double>(drawnFrames) : 0.0;
    state.counters["drawn_frames"] = static_cast<double>(drawnFrames);
    state.counters["frames_without_layer"] = static_cast<double>(framesWithoutLayer);
    state.counters["layer_redraws"] = static_cast<double>(renderer.StillLayerRedraws() - warmUpRedraws);
    state.counters["us_per_drawn_frame"] = perFrame;
    state.counters["x_empty"] = perFrame / empty;
}

void BM_PlayScreenTurn(benchmark::State& state) { PlayScreenTurns(state, true); }
BENCHMARK(BM_PlayScreenTurn)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

void BM_PlayScreenTurnDrawnWhole(benchmark::State& state) { PlayScreenTurns(state, false); }
BENCHMARK(BM_PlayScreenTurnDrawnWhole)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

// An empty program with the game's libraries: started and one cleared frame
// shown, then shut down. Gives the milliseconds to its frame; the shutting
// down (the sound device's thread ends) is not counted, as for the game.
double EmptySdlProgram() {
    const auto start = std::chrono::steady_clock::now();
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    Mix_OpenAudio(SdlAudio::kDeviceRate, AUDIO_S16SYS, 2, 1024);
    SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    Mix_CloseAudio();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return milliseconds;
}

// The average of `runs` empty programs.
double EmptySdlProgramMilliseconds(int runs) {
    double total = 0.0;
    for (int i = 0; i < runs; ++i) {
        total += EmptySdlProgram();
    }
    return total / runs;
}

void BM_EmptySdlProgram(benchmark::State& state) {
    g_screen.reset();
    UseHeadlessSdl();
    for (auto _ : state) {
        state.SetIterationTime(EmptySdlProgram() / 1000.0);
    }
}
BENCHMARK(BM_EmptySdlProgram)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// From nothing to the first drawn frame of `scene`: SDL, window, content tables, the screen.
void StartToFirstFrame(benchmark::State& state, const char* scene) {
    g_screen.reset();
    UseHeadlessSdl();
    double startedMilliseconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SdlPlatform platform(SdlWindow::Settings{"bench", 720, 1280, false});
        platform.SetReachability(eNetworkReachability::NotReachable);
        ResourceStore resources(ResourceStore::DefaultRoot());
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        World world(platform, resources);
        GameScenes::Register(world);
        world.RegisterScene("PlayScreen", [](World& w) { PlayScreenBuilder::Build(w); });
        Singleton::Init();
        world.LoadScene(scene);
        SdlFrameLoop loop(platform, world, resources.Root() / "Fonts");
        loop.RunFrame(1.0f / 60.0f);  // loads the screen
        loop.RunFrame(1.0f / 60.0f);  // its first frame on screen
        const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(milliseconds / 1000.0);
        startedMilliseconds += milliseconds;
    }
    const double empty = EmptySdlProgramMilliseconds(5);
    const double started = startedMilliseconds / static_cast<double>(state.iterations());
    state.counters["ms_empty_program"] = empty;
    state.counters["x_empty_program"] = started / empty;
}

void BM_StartToFirstFrame(benchmark::State& state) { StartToFirstFrame(state, "PlayScreen"); }
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_StartToFirstMenuFrame(benchmark::State& state) { StartToFirstFrame(state, GameScenes::Menu); }
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

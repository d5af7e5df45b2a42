// Drawing cost with SDL's software renderer on its dummy video driver: one
// play-screen frame (16 cards with their numbers, floating numbers and a
// message banner) against an empty frame of the same 720 x 1280 target; the
// goal is under 3 times the empty frame. The effects fly on between frames,
// as they do in play, so what moves is drawn anew each frame (the ratio is
// the counter x_empty); the whole-frame variant redraws everything, the cost
// of a frame in which all of it moves. And the time from start (libraries,
// window, content, first screen) to the first frame drawn; the goal is under 300 ms.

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
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlPlatform.h"
#include "stage/PlayScreenBuilder.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/CardTemplates.h"
#include "view/DamageFloaterPool.h"
#include "view/SystemMessage.h"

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
// the average drawn frame.
void PlayScreenTurns(benchmark::State& state, bool keepStillLayer) {
    PlayScreen& screen = Screen();
    SceneRenderer renderer(screen.platform.Window().Renderer(), screen.resources.Root() / "Fonts");
    renderer.keepStillLayer = keepStillLayer;
    DrawListBuilder list;
    const Vector2 output = screen.platform.Window().OutputSize();
    Stage* stage = screen.world.FindAll<Stage>().front();
    std::uint64_t drawnFrames = 0, framesWithoutLayer = 0, lastDigest = 0;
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
            if (list.Digest() == lastDigest) {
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
    state.counters["layer_redraws"] = static_cast<double>(renderer.StillLayerRedraws());
    state.counters["us_per_drawn_frame"] = perFrame;
    state.counters["x_empty"] = perFrame / empty;
}

void BM_PlayScreenTurn(benchmark::State& state) { PlayScreenTurns(state, true); }
BENCHMARK(BM_PlayScreenTurn)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

void BM_PlayScreenTurnDrawnWhole(benchmark::State& state) { PlayScreenTurns(state, false); }
BENCHMARK(BM_PlayScreenTurnDrawnWhole)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

void BM_StartToFirstFrame(benchmark::State& state) {
    g_screen.reset();
    UseHeadlessSdl();
    for (auto _ : state) {
        SdlPlatform platform(SdlWindow::Settings{"bench", 720, 1280, false});
        ResourceStore resources(ResourceStore::DefaultRoot());
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        World world(platform, resources);
        world.RegisterScene("PlayScreen", [](World& w) { PlayScreenBuilder::Build(w); });
        Singleton::Init();
        world.LoadScene("PlayScreen");
        SdlFrameLoop loop(platform, world, resources.Root() / "Fonts");
        loop.RunFrame(1.0f / 60.0f);  // loads the screen
        loop.RunFrame(1.0f / 60.0f);  // its first frame on screen
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

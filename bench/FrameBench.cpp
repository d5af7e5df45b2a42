// Drawing cost with SDL's software renderer on its dummy video driver: one
// play-screen frame (16 cards with their numbers, floating numbers and a
// message banner) against an empty frame of the same 720 x 1280 target; the
// goal is under 3 times the empty frame. And the time from start (libraries,
// window, content, first screen) to the first frame drawn; the goal is under 300 ms.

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
#include "view/CardTemplates.h"
#include "view/DamageFloaterPool.h"
#include "view/SystemMessage.h"

#include <benchmark/benchmark.h>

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
        if (auto pools = world.FindAll<DamageFloaterPool>(); !pools.empty()) {
            for (int i = 0; i < 4; ++i) {
                pools.front()->PushDamage({180.0f + 120.0f * i, 500.0f}, 3 + i);
            }
            pools.front()->PushScore({360.0f, 700.0f}, 10);
        }
        if (auto messages = world.FindAll<SystemMessage>(); !messages.empty()) {
            messages.front()->Show("You cannot go there", Color{1.0f, 0.3f, 0.3f, 1.0f}, 1.5f);
        }
        for (int i = 0; i < 8; ++i) {
            loop.RunFrame(1.0f / 60.0f);
        }
    }

    SdlPlatform platform;
    ResourceStore resources;
    World world;
    SdlFrameLoop loop;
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

void BM_PlayScreenFrame(benchmark::State& state) {
    PlayScreen& screen = Screen();
    SceneRenderer renderer(screen.platform.Window().Renderer(), screen.resources.Root() / "Fonts");
    DrawListBuilder list;
    list.Build(screen.world, screen.platform.Window().OutputSize());
    renderer.Draw(list.Commands());  // fills the texture caches, as the frames before it did
    for (auto _ : state) {
        list.Build(screen.world, screen.platform.Window().OutputSize());
        renderer.Draw(list.Commands());
    }
    state.counters["draw_commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMicrosecond);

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

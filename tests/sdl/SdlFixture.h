#pragma once

#include "engine/ResourceStore.h"
#include "engine/World.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

// Headless SDL for tests: no X, no sound device, the software renderer, so
// every run draws the same pixels. With TAPCRAWL_REAL_WINDOW set (under
// xvfb-run) the window is a real one on the display.
inline void UseHeadlessSdl() {
    if (!std::getenv("TAPCRAWL_REAL_WINDOW")) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// How many different colours a grid of sample points of the PNG `file`
// shows (0 when it cannot be read), and its size.
inline std::size_t ColourCount(const std::filesystem::path& file, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        return 0;
    }
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = shot->w;
    height = shot->h;
    std::set<Uint32> colours;
    for (int y = 0; y < shot->h; y += 5) {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        for (int x = 0; x < shot->w; x += 5) {
            Uint32 value = 0;
            SDL_memcpy(&value, row + x * 4, 4);
            colours.insert(value & 0x00FFFFFFu);
        }
    }
    SDL_FreeSurface(shot);
    return colours.size();
}

inline std::size_t ColourCount(const std::filesystem::path& file) {
    int width = 0, height = 0;
    return ColourCount(file, width, height);
}

// A real SDL window (on the dummy driver) with a world on it and the frame
// loop. The content tables come from `content`; pictures and fonts not found
// there come from the shipped assets.
struct SdlFixture {
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit SdlFixture(int width = 720, int height = 1280,
                        const std::filesystem::path& content = ResourceStore::DefaultRoot())
        : environment((UseHeadlessSdl(), 0)),
          platform(std::make_unique<SdlPlatform>(SdlWindow::Settings{"test", width, height, false})),
          resources(content),
          world(std::make_unique<World>(*platform, resources)),
          loop(std::make_unique<SdlFrameLoop>(*platform, *world, ResourceStore::DefaultRoot() / "Fonts")) {
        resources.AddSearchRoot(TAPCRAWL_GENERATED_ASSETS_DIR);
        if (content != ResourceStore::DefaultRoot()) {
            resources.AddSearchRoot(ResourceStore::DefaultRoot());
        }
    }
    ~SdlFixture() {
        loop.reset();
        world.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop->RunFrame(kFrame);
        }
    }

    // A finger down and up on the centre of `rect` (canvas units), through
    // SDL's own event queue, one frame each.
    void TapAt(const Rect& rect) {
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            PushFinger(type, rect);
            Frames(1);
        }
    }

    // A finger event of `type` on the centre of `rect`, queued for the next frame.
    void PushFinger(Uint32 type, const Rect& rect) {
        const Vector2 canvas = world->CanvasRect().size;
        const Vector2 centre = rect.Center();
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = 1;
        event.tfinger.x = centre.x / canvas.x;
        event.tfinger.y = 1.0f - centre.y / canvas.y;
        SDL_PushEvent(&event);
    }

    // The Escape key pressed and released through SDL's event queue, one frame each.
    void PushEscapeKey() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&event);
            Frames(1);
        }
    }

    // Where the tests leave their pictures.
    static std::filesystem::path ScreenshotFile(const std::string& name) {
        const std::filesystem::path folder = TAPCRAWL_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        return folder / name;
    }

    int environment;
    std::unique_ptr<SdlPlatform> platform;
    ResourceStore resources;
    std::unique_ptr<World> world;
    std::unique_ptr<SdlFrameLoop> loop;
};

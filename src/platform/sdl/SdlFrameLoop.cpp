#include "platform/sdl/SdlFrameLoop.h"

#include "engine/World.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Longest step the world is given after a stall (a dragged window, a breakpoint).
constexpr float kMaximumStep = 0.1f;

}  // namespace

SdlFrameLoop::SdlFrameLoop(SdlPlatform& platform, World& world, const std::filesystem::path& fontFolder)
    : m_platform(platform), m_world(world), m_renderer(platform.Window().Renderer(), fontFolder) {
    // The world and the input need their canvas size before the first frame runs.
    UpdateCanvas();
}

void SdlFrameLoop::UpdateCanvas() {
    const Vector2 canvas = m_scaler.CanvasSizeFor(m_platform.Window().OutputSize());
    if (!(canvas == m_world.CanvasRect().size)) {
        m_world.SetCanvasSize(canvas);
        m_redraw = true;
    }
    m_platform.Input().SetCanvasSize(canvas);
}

void SdlFrameLoop::PollEvents() {
    SdlInput& input = m_platform.Input();
    input.BeginFrame();
    const Vector2 windowSize = m_platform.Window().WindowSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            m_quit = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            // A resized, uncovered or restored window shows whatever it had: draw again.
            m_redraw = true;
        } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            // Render targets lost their pixels, the kept still layer with them.
            m_renderer.ForgetStillLayer();
            m_redraw = true;
        }
        input.HandleEvent(event, windowSize);
    }
    input.EndEvents();
}

bool SdlFrameLoop::RunFrame(float deltaSeconds) {
    if (m_afterFirstFrameShown && m_framesDrawn > 0) {
        std::function<void()> work = std::move(m_afterFirstFrameShown);
        m_afterFirstFrameShown = nullptr;
        work();
    }
    const float step = std::clamp(deltaSeconds, 0.0f, kMaximumStep);
    PollEvents();
    UpdateCanvas();
    m_platform.AdvanceClock(step);
    m_world.Frame(step);
    ++m_framesRun;

    m_drawList.Build(m_world, m_platform.Window().OutputSize());
    const std::uint64_t digest = m_drawList.Digest();
    const bool draw = m_redraw || digest != m_lastDigest;
    if (draw) {
        m_lastDigest = digest;
        m_redraw = false;
        Draw();
        m_platform.Window().Present();
    }
    // Music asked for during the frame starts once the frame is on screen.
    m_platform.Audio().StartPendingMusic();
    return draw;
}

void SdlFrameLoop::Draw() {
    m_renderer.Draw(m_drawList.Commands());
    // A picture stretched while it resized is drawn sharp in the next frame, even if nothing moves then.
    m_redraw = m_redraw || m_renderer.DrewStandIns();
    ++m_framesDrawn;
}

void SdlFrameLoop::Run() {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!m_quit) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float delta = static_cast<float>((now - last) / frequency);
        last = now;
        RunFrame(delta);
        // Sleep out the rest of the frame: when nothing was presented, and when presenting did not
        // wait for the display (the software renderer reports vsync but never waits). A present
        // paced by vsync has used the frame up already.
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        const int waitMs = static_cast<int>((kFrameSeconds - spent) * 1000.0);
        if (waitMs > 0) {
            SDL_Delay(static_cast<Uint32>(waitMs));
        }
    }
}

bool SdlFrameLoop::SaveScreenshot(const std::filesystem::path& file) {
    m_drawList.Build(m_world, m_platform.Window().OutputSize());
    Draw();
    // Saved before Present, because SDL leaves the back buffer's contents undefined after it.
    const bool saved = m_platform.Window().SavePng(file);
    m_platform.Window().Present();
    // m_lastDigest was not updated here, so the next frame is forced to draw.
    m_redraw = true;
    return saved;
}

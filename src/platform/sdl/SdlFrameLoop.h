#pragma once

#include "platform/sdl/CanvasScaler.h"
#include "platform/sdl/DrawListBuilder.h"
#include "platform/sdl/SceneRenderer.h"

#include <cstdint>
#include <filesystem>
#include <functional>

class SdlPlatform;
class World;

// One frame at a time: events, the world's frame, and a redraw only when
// what is on screen changed (a turn-based game at rest costs almost nothing).
// RunFrame does no waiting, so a browser can call it once per animation frame;
// Run is the desktop loop around it.
class SdlFrameLoop {
public:
    SdlFrameLoop(SdlPlatform& platform, World& world, const std::filesystem::path& fontFolder);

    // Runs one frame of `deltaSeconds`; true when it was drawn and presented.
    bool RunFrame(float deltaSeconds);
    // Runs frames on the real clock until the window is closed or Quit is called.
    void Run();
    void Quit() { m_quit = true; }
    // Runs `work` once, at the start of the frame after the first one drawn,
    // when that one is on screen (a browser shows the canvas only after the
    // frame's callback has returned): start-up work that the first frame
    // does not need waits for it.
    void AfterFirstFrameShown(std::function<void()> work) { m_afterFirstFrameShown = std::move(work); }
    bool QuitRequested() const { return m_quit; }

    // Draws the current scene and saves it as a PNG file.
    bool SaveScreenshot(const std::filesystem::path& file);

    std::uint64_t FramesRun() const { return m_framesRun; }
    std::uint64_t FramesDrawn() const { return m_framesDrawn; }
    const SceneRenderer& Renderer() const { return m_renderer; }
    SceneRenderer& Renderer() { return m_renderer; }
    // What the last frame put on screen, in drawing order.
    const std::vector<DrawCommand>& DrawList() const { return m_drawList.Commands(); }

private:
    void PollEvents();
    void UpdateCanvas();
    void Draw();

    SdlPlatform& m_platform;
    World& m_world;
    CanvasScaler m_scaler;
    DrawListBuilder m_drawList;
    SceneRenderer m_renderer;
    std::uint64_t m_lastDigest = 0;
    bool m_redraw = true;
    bool m_quit = false;
    std::function<void()> m_afterFirstFrameShown;
    std::uint64_t m_framesRun = 0;
    std::uint64_t m_framesDrawn = 0;
};

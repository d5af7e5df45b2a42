/*
 * Opens a window with one renderer for it, reports its size in window units and in pixels,
 * presents the finished frame and can write it to a PNG. The constructor ends with both handles
 * set or throws, so the methods use them without a check. A frame runs from drawing through the
 * renderer to Present(); a screenshot belongs between the two, because SDL leaves the back buffer
 * undefined after a present.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/CanvasScaler.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

namespace {

// The reference portrait scaled to nine tenths of the display's usable height.
void FitToDisplay(int& width, int& height) {
    const Vector2 reference = CanvasScaler::kReferenceResolution;
    SDL_Rect usable{0, 0, static_cast<int>(reference.x), static_cast<int>(reference.y)};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        usable = {0, 0, static_cast<int>(reference.x), static_cast<int>(reference.y)};
    }
    // The cap of 1 keeps the window from growing past the reference. With a reference of 1000 x
    // 2000 and 1600 x 1000 usable, the height gives 0.45 and the width 1.44, so the window becomes
    // 450 x 900.
    const float scale = std::min({1.0f, usable.h * 0.9f / reference.y, usable.w * 0.9f / reference.x});
    width = static_cast<int>(reference.x * scale);
    height = static_cast<int>(reference.y * scale);
}

}  // namespace

SdlWindow::SdlWindow(const Settings& settings) {
    int width = settings.width, height = settings.height;
    if (width <= 0 || height <= 0) {
        FitToDisplay(width, height);
    }
    m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        throw std::runtime_error(std::string("the window cannot be opened: ") + SDL_GetError());
    }
    const Uint32 flags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m_renderer = SDL_CreateRenderer(m_window, -1, flags);
    if (!m_renderer) {
        // The message is copied before the window goes, as further SDL calls may replace it. The
        // window is destroyed by hand because a constructor that throws runs no destructor.
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(m_window);
        throw std::runtime_error("the window cannot be drawn in: " + error);
    }
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

Vector2 SdlWindow::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 SdlWindow::OutputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlWindow::Present() { SDL_RenderPresent(m_renderer); }

bool SdlWindow::SavePng(const std::filesystem::path& file) const {
    const Vector2 size = OutputSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    bool saved = false;
    if (surface && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0) {
        saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    }
    if (!saved) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "the screenshot %s cannot be saved: %s", file.string().c_str(),
                     SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

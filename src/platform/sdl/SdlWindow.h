#pragma once

#include "engine/Vector2.h"

#include <filesystem>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

// The game's window and its renderer: portrait, resizable, high-DPI aware,
// presenting in step with the display (vsync).
class SdlWindow {
public:
    struct Settings {
        std::string title = "Tapcrawl";
        // Window size in window units; 0 x 0 fits the reference portrait to the display.
        int width = 0;
        int height = 0;
        bool vsync = true;
    };

    explicit SdlWindow(const Settings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer& Renderer() const { return *m_renderer; }
    // The window's size in window units (mouse positions) and its drawable size in pixels.
    Vector2 WindowSize() const;
    Vector2 OutputSize() const;
    void Present();
    // Saves what was drawn since the last present as a PNG file; false with a log line on failure.
    bool SavePng(const std::filesystem::path& file) const;

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

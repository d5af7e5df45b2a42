#pragma once

struct AppOptions;

// Runs the game in a window: the start-up, the first screen, then frames on
// the real clock until the window closes. With --frames N it runs N frames of
// a fixed 1/60 s instead (the same pictures every time) and, with
// --screenshot, saves the last one.
class WindowRunner {
public:
    // The screen shown while the game's own screens are not registered: the play screen.
    static constexpr const char* kPlayScreen = "PlayScreen";

    // Returns the process exit code.
    static int Run(const AppOptions& options);
};

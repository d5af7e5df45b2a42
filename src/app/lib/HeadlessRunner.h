#pragma once

struct AppOptions;

// Runs the game without a window: the start-up, then frames on a fake clock,
// with the log on standard output.
class HeadlessRunner {
public:
    // Returns the process exit code: 0 when the start-up completed.
    static int Run(const AppOptions& options);
};

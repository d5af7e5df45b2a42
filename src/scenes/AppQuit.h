#pragma once

#include <functional>

// The request to end the app. Screens ask for it (the exit question, the
// splash screen's Escape); the platform's main loop installs the handler that
// ends it and may also poll the flag.
class AppQuit {
public:
    using QuitHandler = std::function<void()>;

    AppQuit() = delete;

    static void Request();
    static bool IsRequested() { return s_requested; }
    // Replaces the handler run by Request; none keeps only the flag.
    static void SetHandler(QuitHandler handler) { s_handler = std::move(handler); }
    // Forgets an earlier request (a new world starts).
    static void Reset() { s_requested = false; }

private:
    static bool s_requested;
    static QuitHandler s_handler;
};

/*
 * Latches the quit request, logging only the first until Reset but running the handler every time.
 */
#include "scenes/AppQuit.h"

#include "engine/Log.h"

bool AppQuit::s_requested = false;
AppQuit::QuitHandler AppQuit::s_handler;

void AppQuit::Request() {
    if (!s_requested) {
        Log::Write("Quit requested");
    }
    s_requested = true;
    if (s_handler) {
        s_handler();
    }
}

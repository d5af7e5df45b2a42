#pragma once

#include <string>
#include <vector>

// Runs the game in a browser tab: the same start-up as the desktop window,
// then the browser calls one frame per animation frame (the tab cannot block
// in a loop of its own). After each frame the player's data folder is written
// back to IndexedDB when a file in it changed, and the phone vibrates for
// what happened in play. A hidden page (another app in front, the screen
// off) is paused: the settings and the data folder are saved, frames and
// sound stop, and they go on where they were when the page shows again.
class WebTextEntry;

class WebRunner {
public:
    // `args` as on the desktop command line; returns at once, the frames follow.
    static int Start(const std::vector<std::string>& args);
    // The page's automation questions (see WebProbe) about the running game.
    static std::string Probe(const std::string& query);
    // Where the page's typing goes; none before the game has started.
    static WebTextEntry* TextEntry();
    // The browser's back (a phone's back gesture): the game's Escape.
    static void Back();
};

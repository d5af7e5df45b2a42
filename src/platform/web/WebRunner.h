#pragma once

#include <string>
#include <vector>

// Runs the game in a browser tab: the same start-up as the desktop window,
// then the browser calls one frame per animation frame (the tab cannot block
// in a loop of its own). After each frame the player's data folder is written
// back to IndexedDB when a file in it changed.
class WebTextEntry;

class WebRunner {
public:
    // `args` as on the desktop command line; returns at once, the frames follow.
    static int Start(const std::vector<std::string>& args);
    // The page's automation questions (see WebProbe) about the running game.
    static std::string Probe(const std::string& query);
    // Where the page's typing goes; none before the game has started.
    static WebTextEntry* TextEntry();
};

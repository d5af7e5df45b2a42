#pragma once

#include <string>
#include <vector>

// The game's entry point: parses the command line and runs the chosen mode.
class TapcrawlApp {
public:
    static int Main(const std::vector<std::string>& args);
};

#pragma once

#include <chrono>
#include <cstddef>

// What one run check may cost: a log of more commands is refused (422)
// before it is replayed, and a replay still running after `time` is stopped
// and answered 503. A real run takes far less of either: a few thousand
// commands at most, replayed in milliseconds.
struct RunCheckBudget {
    std::size_t maxCommands = 10000;
    std::chrono::milliseconds time{5000};
};

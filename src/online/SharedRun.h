#pragma once

#include <cstdint>
#include <string>

// A ranked run as anyone may fetch it to watch: whose it is, what it scored,
// when it was played, and its command log (without the player's secrets).
struct SharedRun {
    std::string runId;
    std::string displayName;
    int hero = 0;
    std::int64_t score = 0;
    std::int64_t turn = 0;
    std::string date;   // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    std::string daily;  // "YYYY-MM-DD" for a daily run, else ""
    std::string log;    // the command log as JSON text
};

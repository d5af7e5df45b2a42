#pragma once

#include <cstdint>
#include <string>

// The service's answer to a posted run: the run it stored, the score its
// replay reached, and where it ranks.
struct RunPosted {
    std::string runId;
    std::int64_t score = 0;
    bool ranked = false;
    // The daily's date when the run was played on a daily ticket, else "".
    std::string daily;
    // Its place in that date's daily ranking (1 = best); 0 for no daily run.
    int dailyRank = 0;
};

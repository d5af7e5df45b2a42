#pragma once

#include <cstdint>
#include <string>

// One ranking row as shown on screen.
struct ScoreUnit {
    int rank = -1;  // 1-based place in the top table; -1 when not in it
    std::int64_t score = 0;
    std::string id;
    std::string name;
    int character = 0;
    // The ranking run behind the score, to watch; "" when the service names none.
    std::string runId;

    // "{rank} : {score}/{character} ({id}/{name})"
    std::string ToString() const;
};

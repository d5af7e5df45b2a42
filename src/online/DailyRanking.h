#pragma once

#include "online/ScoreUnit.h"

#include <optional>
#include <string>
#include <vector>

// One date's daily ranking: its best runs, best first, and the signed-in
// player's own place when they played that day.
struct DailyRanking {
    std::string date;
    std::vector<ScoreUnit> top;
    std::optional<ScoreUnit> me;
};

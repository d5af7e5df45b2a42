#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The day's challenge as the service names it to the game: the same seed and hero for
// every player on that UTC date.
struct DailyInfo {
    std::string date;  // "YYYY-MM-DD"
    std::uint64_t seed = 0;
    int hero = 0;
    // Seconds from the answer to the next UTC midnight, when the next daily begins.
    std::int64_t endsIn = 0;
    // Whether the signed-in player's attempt of the day is taken; none for a guest.
    std::optional<bool> used;
};

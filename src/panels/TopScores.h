#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One line of the global ranking as the score panel shows it.
struct TopScoreEntry {
    int rank = 0;
    std::string name;
    std::int64_t score = 0;
};

// The best online scores and the player's own entry; the list is empty
// while the ranking is not loaded (or the player plays offline).
struct TopScores {
    std::vector<TopScoreEntry> list;
    std::optional<TopScoreEntry> mine;
};

// Where the panels read the ranking from; the online client provides it.
using TopScoresSource = std::function<TopScores()>;

#pragma once

#include <cstdint>
#include <string>

// A best-score record, scores/<uid>.
struct DBScore {
    std::string unique_id;
    std::string display_name;
    std::int64_t score = 0;
    int character_type = 0;
    // The ranking run behind the score. The service fills it in; it is never written.
    std::string run_id;

    DBScore() = default;
    DBScore(std::string uniqueId, std::string displayName, std::int64_t score, int characterType)
        : unique_id(std::move(uniqueId)), display_name(std::move(displayName)), score(score),
          character_type(characterType) {}

    // Compact JSON with the keys in field order.
    std::string ToJson() const;
    // A missing or mistyped key gives "" or 0; other keys are ignored.
    static DBScore FromJson(const std::string& json);
};

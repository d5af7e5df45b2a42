#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Calendar days and times in UTC, as the daily challenge and the public runs name them.
class UtcDay {
public:
    static constexpr std::int64_t kSecondsPerDay = 24 * 3600;

    // "YYYY-MM-DD" of the day `seconds` (since the Unix epoch) falls on.
    static std::string Of(std::int64_t seconds);
    // "YYYY-MM-DDTHH:MM:SSZ" of `seconds`.
    static std::string Timestamp(std::int64_t seconds);
    // The seconds from `seconds` to the next midnight, 1 to 86400.
    static std::int64_t SecondsToNextDay(std::int64_t seconds);
    // `text` when it is a real calendar day written "YYYY-MM-DD" from 1970 on; none otherwise.
    static std::optional<std::string> Parse(const std::string& text);
};

/*
 * Converts between epoch seconds and UTC text with the C++20 calendar types, without time zones or
 * the C library's global time state. Of and Timestamp share AsTime and DayText, so their day parts
 * agree.
 */
#include "server/UtcDay.h"

#include <chrono>
#include <cstdio>

namespace {

std::chrono::sys_seconds AsTime(std::int64_t seconds) {
    return std::chrono::sys_seconds{std::chrono::seconds{seconds}};
}

std::string DayText(const std::chrono::year_month_day& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

}  // namespace

// Floor rounds towards the past, so times before 1970 land on the right day too: -1 gives
// 1969-12-31, where truncation would give 1970-01-01.
std::string UtcDay::Of(std::int64_t seconds) {
    return DayText(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(AsTime(seconds))});
}

std::string UtcDay::Timestamp(std::int64_t seconds) {
    const auto time = AsTime(seconds);
    const auto midnight = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::hh_mm_ss clock{time - midnight};
    char text[16];
    std::snprintf(text, sizeof text, "T%02d:%02d:%02dZ", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return Of(seconds) + text;
}

std::int64_t UtcDay::SecondsToNextDay(std::int64_t seconds) {
    // % keeps the sign of its left side, so a day is added and the remainder taken again: -1
    // becomes 86399, which leaves 1 second. Exactly at midnight intoDay is 0 and the answer is a
    // whole day, 86400.
    const std::int64_t intoDay = ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    return kSecondsPerDay - intoDay;
}

std::optional<std::string> UtcDay::Parse(const std::string& text) {
    // The length is checked first, which keeps every index used below inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    }
    const std::chrono::year_month_day day{std::chrono::year{parts[0]},
                                          std::chrono::month{static_cast<unsigned>(parts[1])},
                                          std::chrono::day{static_cast<unsigned>(parts[2])}};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 and month 13 do not.
    if (!day.ok() || parts[0] < 1970) {
        return std::nullopt;
    }
    return text;
}

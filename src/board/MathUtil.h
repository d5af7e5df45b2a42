#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Integer helpers shared by the board value types.
struct MathUtil {
    // 0 for 0, -1 for any negative value (the smallest one included), 1 for any positive one.
    static constexpr int Sign(int v) { return (v > 0) - (v < 0); }

    // Absolute value, widened so that the smallest 32-bit integer has one.
    static constexpr std::int64_t Abs(int v) {
        const std::int64_t wide = v;
        return wide < 0 ? -wide : wide;
    }

    // `v` within [min, max]: below min gives min, else above max gives max
    // (so with min > max anything from min up gives max).
    static constexpr int Clamp(std::int64_t v, int min, int max) {
        return v < min ? min : (v > max ? max : static_cast<int>(v));
    }

    // The ceiling of a single-precision value as an integer, saturating where
    // the float lies beyond the 32-bit range.
    static int CeilToInt(float v) {
        const float ceiling = std::ceil(v);
        if (ceiling >= 2147483648.0f) {
            return std::numeric_limits<int>::max();
        }
        if (ceiling < -2147483648.0f) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(ceiling);
    }

    // Narrows a wide intermediate result to 32 bits, saturating at the ends of the range.
    static constexpr int SaturateToInt(std::int64_t v) {
        constexpr std::int64_t lowest = std::numeric_limits<int>::min();
        constexpr std::int64_t highest = std::numeric_limits<int>::max();
        return static_cast<int>(v < lowest ? lowest : (v > highest ? highest : v));
    }
};

#pragma once

#include "board/MathUtil.h"

#include <cstdint>

namespace rules {

// An integer with its own bounds, as a plain value. Only Set clamps; Reset
// stores the numbers as given, so a value may lie outside its bounds until
// the next Set (the same rules as the board's shared ClampedInt).
struct Bounded {
    int value = 0;
    int min = 0;
    int max = 0;

    // Below min gives min, else above max gives max.
    void Set(std::int64_t v) { value = MathUtil::Clamp(v, min, max); }
    void Reset(int value_, int min_, int max_) {
        value = value_;
        min = min_;
        max = max_;
    }
    // (v, 0, v): full.
    void Full(int v) { Reset(v, 0, v); }
    bool IsMax() const { return value == max; }
};

}  // namespace rules

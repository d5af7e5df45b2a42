#pragma once

#include <cstdint>
#include <memory>

class ClampedInt;
// ClampedInt is shared by reference: a card statistic and the equipment that
// lends it a bonus hold the same object.
using ClampedIntRef = std::shared_ptr<ClampedInt>;

// An integer with its own lower and upper bound. Only Set, Add and Remove
// clamp; the constructors, Reset and writes to the fields store numbers as
// given, so a value may lie outside its bounds until the next Set.
class ClampedInt {
public:
    int value = 0;
    int min = 0;
    int max = 0;

    // (value, 0, value).
    explicit ClampedInt(int value_);
    ClampedInt(int value_, int min_, int max_);
    // Copies are explicit only, so that sharing is never replaced by copying by accident.
    explicit ClampedInt(const ClampedInt& other) = default;
    ClampedInt& operator=(const ClampedInt&) = delete;

    // (0, 0, 0).
    static ClampedIntRef CreateZero();
    // The full 32-bit range as bounds.
    static ClampedIntRef CreateFree(int value_);
    ClampedIntRef Clone() const;

    // Stores v clamped to the bounds: below min gives min, else above max
    // gives max. With min > max anything from min up gives max. Takes a wide
    // argument so that Add and Remove cannot overflow before clamping.
    void Set(std::int64_t v);
    void Add(int v);
    void Remove(int v);

    void Reset(int value_, int min_, int max_) {
        value = value_;
        min = min_;
        max = max_;
    }
    // (value, 0, value): full.
    void Reset0N(int value_);

    bool IsInRange(int v) const { return min <= v && v <= max; }
    bool IsMax() const { return value == max; }

    explicit operator int() const { return value; }
};

/*
 * Construction, copying and clamped arithmetic of a bounded integer; Add and Remove both go
 * through Set.
 */
#include "board/ClampedInt.h"

#include "board/MathUtil.h"

#include <limits>

ClampedInt::ClampedInt(int value_) : ClampedInt(value_, 0, value_) {}

ClampedInt::ClampedInt(int value_, int min_, int max_) : value(value_), min(min_), max(max_) {}

ClampedIntRef ClampedInt::CreateZero() {
    return std::make_shared<ClampedInt>(0, 0, 0);
}

ClampedIntRef ClampedInt::CreateFree(int value_) {
    return std::make_shared<ClampedInt>(value_, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Copies the bounds along with the value; later changes to the copy leave this object alone.
ClampedIntRef ClampedInt::Clone() const {
    return std::make_shared<ClampedInt>(*this);
}

void ClampedInt::Set(std::int64_t v) { value = MathUtil::Clamp(v, min, max); }

// A negative v lowers the value: from (5, 0, 10), Add(7) stores 10 and Add(-9) stores 0.
void ClampedInt::Add(int v) {
    Set(static_cast<std::int64_t>(value) + v);
}

void ClampedInt::Remove(int v) {
    Set(static_cast<std::int64_t>(value) - v);
}

void ClampedInt::Reset0N(int value_) {
    Reset(value_, 0, value_);
}

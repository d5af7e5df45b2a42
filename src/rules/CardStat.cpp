/*
 * Does the arithmetic of a card statistic and the equipment bonus lent to it. Sums and differences
 * are worked out in 64 bits and saturated on return, so large values cannot wrap around. The bonus
 * is changed in place, in the equipment that owns it.
 */
#include "rules/CardStat.h"

#include "board/MathUtil.h"

#include <algorithm>

namespace rules {

int CardStat::Total(const Bounded* bonus) const {
    const Bounded* worn = Worn(bonus);
    return worn ? MathUtil::SaturateToInt(static_cast<std::int64_t>(base.value) + worn->value) : base.value;
}

int CardStat::TotalMax(const Bounded* bonus) const {
    const Bounded* worn = Worn(bonus);
    return worn ? MathUtil::SaturateToInt(static_cast<std::int64_t>(base.max) + worn->max) : base.max;
}

// Removing 7 from a bonus of 5 and a base of 10 takes 5, then 2, and returns 7. With keepBase the
// base is skipped and 5 is returned.
int CardStat::Remove(int value, Bounded* bonus) {
    std::int64_t remaining = value;
    if (Bounded* worn = Worn(bonus)) {
        const std::int64_t take = std::min<std::int64_t>(worn->value, remaining);
        worn->Set(worn->value - take);
        remaining -= take;
    }
    if (!keepBase) {
        const std::int64_t take = std::min<std::int64_t>(base.value, remaining);
        base.Set(base.value - take);
        remaining -= take;
    }
    return MathUtil::SaturateToInt(value - remaining);
}

int CardStat::Fill(int value) {
    std::int64_t remaining = value;
    if (remaining > 0) {
        const std::int64_t add = std::min(static_cast<std::int64_t>(base.max) - base.value, remaining);
        base.Set(base.value + add);
        remaining -= add;
    }
    return MathUtil::SaturateToInt(value - remaining);
}

// A base of 5 out of 10 raised by 5 becomes 8 out of 15, as 7.5 rounds up. A maximum of 0 counts
// as unfilled, so the value stays 0.
void CardStat::AddBase(int add) {
    const float ratio = base.max > 0 ? static_cast<float>(base.value) / static_cast<float>(base.max) : 0.0f;
    const int newMax = MathUtil::SaturateToInt(static_cast<std::int64_t>(base.max) + add);
    base.Reset(MathUtil::CeilToInt(ratio * static_cast<float>(newMax)), base.min, newMax);
}

}  // namespace rules

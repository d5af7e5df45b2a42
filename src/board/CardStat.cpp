/*
 * Keeps a stat as one base value plus a list of option values stacked on top, each with its own
 * min and max. Totals are summed on demand rather than stored. Fill tops up the base first and
 * then the options from oldest to newest, while Remove drains the newest option first and reaches
 * the base last, if at all. Both change the stored objects in place.
 */
#include "board/CardStat.h"

#include "board/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>


CardStat::CardStat(bool keepBase) : m_base(ClampedInt::CreateZero()), m_keepBase(keepBase) {}

CardStat::CardStat(int baseStat, bool keepBase)
    : m_base(std::make_shared<ClampedInt>(baseStat)), m_keepBase(keepBase) {}

CardStat::CardStat(ClampedIntRef baseStat, bool keepBase) : m_base(std::move(baseStat)), m_keepBase(keepBase) {}

// A clone, so the caller cannot change the base through it.
ClampedIntRef CardStat::GetBase() const {
    return m_base->Clone();
}

CardStat::Summary CardStat::SumOptions() const {
    if (m_options.empty()) {
        // Without this return an empty list would report the largest int as its min.
        return {0, 0, 0};
    }
    std::int64_t value = 0;
    std::int64_t max = 0;
    int min = std::numeric_limits<int>::max();
    for (const ClampedIntRef& option : m_options) {
        value += option->value;
        max += option->max;
        min = std::min(min, option->min);
    }
    return {MathUtil::SaturateToInt(value), min, MathUtil::SaturateToInt(max)};
}

// With no options their min counts as 0, so a base min of 3 gives a total min of 0.
CardStat::Summary CardStat::SumTotal() const {
    const Summary option = SumOptions();
    const std::int64_t value = static_cast<std::int64_t>(m_base->value) + option.value;
    const std::int64_t max = static_cast<std::int64_t>(m_base->max) + option.max;
    return {MathUtil::SaturateToInt(value), std::min(m_base->min, option.min), MathUtil::SaturateToInt(max)};
}

ClampedIntRef CardStat::GetOption() const {
    const Summary option = SumOptions();
    return std::make_shared<ClampedInt>(option.value, option.min, option.max);
}

ClampedIntRef CardStat::GetTotal() const {
    const Summary total = SumTotal();
    return std::make_shared<ClampedInt>(total.value, total.min, total.max);
}

void CardStat::SetBase(int value) {
    m_base = std::make_shared<ClampedInt>(value);
}

// Takes the object itself, not a copy: a caller that keeps its reference sees later fills and
// removals.
void CardStat::SetBase(ClampedIntRef baseValue) {
    m_base = std::move(baseValue);
}

// Raises the max and keeps the filled share, rounded up: 5/10 raised by 5 gives 7.5 of 15, stored
// as 8. A max of 0 or less counts as an empty share.
void CardStat::AddBase(int add) {
    // Single precision on purpose: the rounding of the float product decides
    // the new value (7/13 raised by 0 gives 8, not 7).
    const float ratio = m_base->max > 0 ? static_cast<float>(m_base->value) / static_cast<float>(m_base->max) : 0.0f;
    const int newMax = MathUtil::SaturateToInt(static_cast<std::int64_t>(m_base->max) + add);
    const int newValue = MathUtil::CeilToInt(ratio * static_cast<float>(newMax));
    m_base = std::make_shared<ClampedInt>(newValue, m_base->min, newMax);
}

void CardStat::AddOption(ClampedIntRef add) {
    // Only the value is tested, so an option at 0 is dropped even if its max is higher; `add` must
    // not be null.
    if (add->value > 0) {
        m_options.push_back(std::move(add));
    }
}

void CardStat::AddOption(int add) {
    if (add > 0) {
        m_options.push_back(std::make_shared<ClampedInt>(add));
    }
}

void CardStat::RemoveOptions() {
    m_options.clear();
}

bool CardStat::HasOption() const {
    return !m_options.empty();
}

// Returns how much was placed: with a base of 3/5 and an option of 1/4, Fill(4) puts 2 in each and
// returns 4.
int CardStat::Fill(int value) {
    // Wide arithmetic: a value stored above its max makes the gap negative and
    // the remainder grow.
    std::int64_t remaining = value;
    const auto fillOne = [&remaining](ClampedInt& target) {
        if (remaining > 0) {
            const std::int64_t add = std::min(static_cast<std::int64_t>(target.max) - target.value, remaining);
            target.Set(target.value + add);
            remaining -= add;
        }
    };
    fillOne(*m_base);
    for (const ClampedIntRef& option : m_options) {
        fillOne(*option);
        if (remaining <= 0) {
            break;
        }
    }
    return MathUtil::SaturateToInt(value - remaining);
}

int CardStat::Remove(int value) {
    std::int64_t remaining = value;
    // Walking backwards makes the erase safe, since it shifts only entries already visited. With
    // options 2 and 3, Remove(4) erases the 3, leaves 1 of the 2 and returns 4.
    for (auto i = m_options.size(); i-- > 0;) {
        ClampedInt& option = *m_options[i];
        const std::int64_t take = std::min<std::int64_t>(option.value, remaining);
        option.Set(option.value - take);
        remaining -= take;
        if (option.value <= 0) {
            m_options.erase(m_options.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (remaining < 1) {
            break;
        }
    }
    // A kept base is never drained, so the result can be less than `value`.
    if (!m_keepBase) {
        const std::int64_t take = std::min<std::int64_t>(m_base->value, remaining);
        m_base->Set(m_base->value - take);
        remaining -= take;
    }
    return MathUtil::SaturateToInt(value - remaining);
}

// Without options the base alone decides.
bool CardStat::IsMax() const {
    return m_base->IsMax() &&
           std::all_of(m_options.begin(), m_options.end(), [](const ClampedIntRef& option) { return option->IsMax(); });
}

void CardStat::Reset(bool force) {
    m_options.clear();
    if (!m_keepBase || force) {
        m_base->Reset(0, 0, 0);
    }
}


#pragma once

#include "engine/Random.h"

#include <vector>

// The weighted draw of card records and loot entries: r uniform in
// [0, total), where total is the last entry's running sum, and the first
// entry with a positive `dice` whose running sum `AccumulatedDice` is at
// least r wins (so an entry also wins when r equals its own sum).
class DiceDraw {
public:
    // The drawn entry, or none when the list is empty or no entry qualifies.
    template <typename Ref>
    static Ref PickAccumulated(const std::vector<Ref>& entries) {
        return PickAccumulated(entries, Random::Rules());
    }
    // The same draw from `random`.
    template <typename Ref>
    static Ref PickAccumulated(const std::vector<Ref>& entries, Random& random) {
        const Ref* entry = FindAccumulated(entries, random);
        return entry ? *entry : nullptr;
    }
    // The same draw, answering the entry in place (none when none qualifies).
    template <typename Ref>
    static const Ref* FindAccumulated(const std::vector<Ref>& entries, Random& random) {
        if (entries.empty()) {
            return nullptr;
        }
        const int r = random.Range(0, entries.back()->AccumulatedDice);
        for (const Ref& entry : entries) {
            if (entry->dice > 0 && entry->AccumulatedDice >= r) {
                return &entry;
            }
        }
        return nullptr;
    }
};

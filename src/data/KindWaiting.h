#pragma once

#include "data/eCardType.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>

// A count for every card kind from eCardType::Start on, in kind order, each
// always there (0 to begin with): the per-kind tallies of the dice and the
// card factory, kept in place since they change with every card dealt, and
// read and walked like a map from kind to count.
class KindWaiting {
public:
    using Entry = std::pair<eCardType, int>;
    static constexpr std::size_t kFirst = static_cast<std::size_t>(eCardType::Start);
    static constexpr std::size_t kKinds = static_cast<std::size_t>(eCardType::Count) - kFirst;

    KindWaiting() {
        for (std::size_t i = 0; i < kKinds; ++i) {
            m_entries[i] = {static_cast<eCardType>(kFirst + i), 0};
        }
    }
    // The given counts, 0 for the other kinds.
    KindWaiting(std::initializer_list<Entry> counts) : KindWaiting() {
        for (const auto& [type, count] : counts) {
            (*this)[type] = count;
        }
    }

    // The count of a kind; a kind outside the tallied ones has none and throws std::out_of_range.
    int& operator[](eCardType type) { return m_entries[Slot(type)].second; }
    int at(eCardType type) const { return m_entries[Slot(type)].second; }
    // The count of a kind, 0 for a kind outside the tallied ones.
    int Get(eCardType type) const { return Holds(type) ? m_entries[Place(type)].second : 0; }

    std::size_t size() const { return kKinds; }
    Entry* begin() { return m_entries.data(); }
    Entry* end() { return m_entries.data() + kKinds; }
    const Entry* begin() const { return m_entries.data(); }
    const Entry* end() const { return m_entries.data() + kKinds; }

private:
    static bool Holds(eCardType type) {
        const auto index = static_cast<std::size_t>(type);
        return index >= kFirst && index - kFirst < kKinds;
    }
    static std::size_t Place(eCardType type) { return static_cast<std::size_t>(type) - kFirst; }
    static std::size_t Slot(eCardType type) {
        if (!Holds(type)) {
            throw std::out_of_range("no count is kept for this card kind");
        }
        return Place(type);
    }

    std::array<Entry, kKinds> m_entries;
};

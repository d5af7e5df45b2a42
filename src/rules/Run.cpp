/*
 * Keeps a run's cards in a fixed pool, with a separate list of slot numbers for their order, so a
 * card's address stays the same while the list changes. Append and Remove keep the look-up by cell
 * in step with the list unless it is already stale, in which case Find has IndexCells rebuild it.
 * A removed card's slot is held until ReleaseRemoved frees it. The registered replacements live in
 * their own slot table with a stack of freed slots.
 */
#include "rules/Run.h"

#include <algorithm>

namespace rules {

void Run::IndexCells() {
    m_cells.fill(-1);
    // From the back, so that the first listed card of a cell is the one kept.
    for (int i = m_listSize; i-- > 0;) {
        const std::uint8_t slot = m_list[static_cast<std::size_t>(i)];
        if (const int at = CellSlot(m_pool[slot].cell); at >= 0) {
            m_cells[static_cast<std::size_t>(at)] = static_cast<std::int8_t>(slot);
        }
    }
    m_cellsStale = false;
}

const CardBase* Run::FindId(std::uint32_t id) const {
    const int place = PlaceOf(id);
    return place >= 0 ? &CardAt(place) : nullptr;
}

int Run::PlaceOf(std::uint32_t id) const {
    // Append counts the id up before giving it, so the first card gets 1 and 0 can stand for no
    // card.
    if (id == 0) {
        return -1;
    }
    for (int i = 0; i < m_listSize; ++i) {
        if (CardAt(i).id == id) {
            return i;
        }
    }
    return -1;
}

CardBase* Run::Append(CellIndex cell) {
    for (std::size_t slot = 0; slot < m_pool.size(); ++slot) {
        // A removed card's slot still counts as used until ReleaseRemoved, so a new card cannot
        // overwrite one the step still refers to. With all 32 slots in use or held, the result is
        // null.
        if (!m_used[slot]) {
            m_used[slot] = true;
            m_pool[slot] = CardBase{};
            m_pool[slot].id = ++m_nextId;
            m_pool[slot].cell = cell;
            m_list[static_cast<std::size_t>(m_listSize++)] = static_cast<std::uint8_t>(slot);
            // Listed last, the card is the first of its cell only on an empty cell.
            if (const int at = CellSlot(cell); at >= 0 && !m_cellsStale && m_cells[static_cast<std::size_t>(at)] < 0) {
                m_cells[static_cast<std::size_t>(at)] = static_cast<std::int8_t>(slot);
            }
            return &m_pool[slot];
        }
    }
    return nullptr;
}

void Run::Remove(const CardBase& card) {
    for (int i = 0; i < m_listSize; ++i) {
        const std::uint8_t slot = m_list[static_cast<std::size_t>(i)];
        if (&m_pool[slot] != &card) {
            continue;
        }
        // The later entries move up one place, rather than the last one filling the gap, as list
        // order decides which card Find gives for a shared cell.
        for (int j = i + 1; j < m_listSize; ++j) {
            m_list[static_cast<std::size_t>(j - 1)] = m_list[static_cast<std::size_t>(j)];
        }
        --m_listSize;
        // The next listed card of the cell, if any, takes it over.
        if (const int at = CellSlot(card.cell); at >= 0 && !m_cellsStale &&
                                                m_cells[static_cast<std::size_t>(at)] == static_cast<std::int8_t>(slot)) {
            m_cells[static_cast<std::size_t>(at)] = -1;
            for (int j = 0; j < m_listSize; ++j) {
                if (m_pool[m_list[static_cast<std::size_t>(j)]].cell == card.cell) {
                    m_cells[static_cast<std::size_t>(at)] = static_cast<std::int8_t>(m_list[static_cast<std::size_t>(j)]);
                    break;
                }
            }
        }
        m_removed[static_cast<std::size_t>(m_removedCount++)] = slot;
        if (m_hero == slot) {
            m_hero = -1;
        }
        return;
    }
}

void Run::RemoveAll() {
    m_listSize = 0;
    m_cellsStale = true;
    // Every slot is free at once, held ones included, while the id count runs on, so an old id
    // does not match a card dealt afterwards.
    m_used.fill(false);
    m_removedCount = 0;
    m_hero = -1;
}

void Run::ReleaseRemoved() {
    for (int i = 0; i < m_removedCount; ++i) {
        m_used[m_removed[static_cast<std::size_t>(i)]] = false;
    }
    m_removedCount = 0;
}

void Run::SetHero(const CardBase* card) {
    // The slot is the card's distance from the start of the pool, so `card` must point into this
    // run's pool, not at a copy.
    m_hero = card ? static_cast<int>(card - m_pool.data()) : -1;
}

int Run::FindReplace(CellIndex cell) const {
    for (int i = 0; i < m_replaceSlots; ++i) {
        if (m_replaces[static_cast<std::size_t>(i)].used && m_replaces[static_cast<std::size_t>(i)].cell == cell) {
            return i;
        }
    }
    return -1;
}

void Run::RegisterReplace(CellIndex cell, const DataCard* record) {
    if (!record) {
        return;
    }
    // A second registration on a cell overwrites the record of the first, so a cell has at most
    // one.
    if (const int slot = FindReplace(cell); slot >= 0) {
        m_replaces[static_cast<std::size_t>(slot)].record = record;
        return;
    }
    std::size_t slot = 0;
    if (m_freeReplaceCount > 0) {
        slot = m_freeReplaces[static_cast<std::size_t>(--m_freeReplaceCount)];
    } else if (m_replaceSlots < kMaxCards) {
        slot = static_cast<std::size_t>(m_replaceSlots++);
    } else {
        return;
    }
    m_replaces[slot] = {true, cell, record};
}

void Run::FollowReplaces(const CellIndex* from, const CellIndex* to, int count) {
    // Equal counts mean that each slot handed out was freed again: nothing is registered.
    if (m_replaceSlots == m_freeReplaceCount) {
        return;
    }
    // Everything moved is taken out before anything is put back, so two
    // registered cells can exchange places in one move.
    std::array<ReplaceSlot, kMaxCards> moved{};
    int movedCount = 0;
    for (int i = 0; i < count; ++i) {
        if (const int slot = FindReplace(from[i]); slot >= 0) {
            ReplaceSlot& entry = m_replaces[static_cast<std::size_t>(slot)];
            // If (1, 1) and (1, 2) exchange places, putting the first back at once would overwrite
            // the record still waiting on (1, 2).
            moved[static_cast<std::size_t>(movedCount++)] = {true, to[i], entry.record};
            entry = ReplaceSlot{};
            m_freeReplaces[static_cast<std::size_t>(m_freeReplaceCount++)] = static_cast<std::uint8_t>(slot);
        }
    }
    for (int i = 0; i < movedCount; ++i) {
        RegisterReplace(moved[static_cast<std::size_t>(i)].cell, moved[static_cast<std::size_t>(i)].record);
    }
}

void Run::ClearReplaces() {
    std::fill(m_replaces.begin(), m_replaces.begin() + m_replaceSlots, ReplaceSlot{});
    m_replaceSlots = 0;
    m_freeReplaceCount = 0;
}

}  // namespace rules

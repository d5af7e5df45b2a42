#pragma once

#include "rules/RuleContent.h"
#include "rules/RunState.h"

#include <array>
#include <cstdint>

namespace rules {

// The whole state of one run as plain values: the cards on the board in
// their list order, the hero's parts, the counters, the stage's flags, the
// card factory's tallies, the registered replacements, the item offer, the
// hero's skill slots and the run's own random streams. The content is shared
// and read only, so runs are independent of each other and of any process
// state: many can live on many threads at once.
class Run {
public:
    // A run not yet started: Rules::Start deals its first board.
    explicit Run(const RuleContent& content) : m_content(&content) {}

    const RuleContent& Content() const { return *m_content; }

    // The rule stream decides what happens; the cosmetic one only what is shown.
    Random random;
    Random cosmetic;
    std::uint64_t seed = 0;
    int heroId = 0;

    Counters counters;
    bool revived = false;
    // A boss died in the turn the hero died too: the level goes up at the end
    // of the first turn the hero is alive again.
    bool bossKillPending = false;
    // The killed boss that raised the level, while it lies on the board; 0 for none.
    std::uint32_t clearedBoss = 0;
    eSelectMode selectMode = eSelectMode::Normal;
    FactoryTallies factory;
    HeroParts hero;
    Offer offer;
    std::array<SkillSlot, kMaxSkills - 1> slots{};
    int slotCount = 0;

    // The cards in list order (the first board row by row, later cards appended).
    int CardCount() const { return m_listSize; }
    CardBase& CardAt(int place) { return m_pool[m_list[static_cast<std::size_t>(place)]]; }
    const CardBase& CardAt(int place) const { return m_pool[m_list[static_cast<std::size_t>(place)]]; }
    // The first listed card on `cell`; none off the board or on an empty cell.
    CardBase* Find(CellIndex cell) {
        if (cell.row < 0 || cell.row >= kRows || cell.col < 0 || cell.col >= kCols) {
            return nullptr;
        }
        if (m_cellsStale) {
            IndexCells();
        }
        const int slot = m_cells[static_cast<std::size_t>(cell.row * kCols + cell.col)];
        return slot >= 0 ? &m_pool[static_cast<std::size_t>(slot)] : nullptr;
    }
    const CardBase* Find(CellIndex cell) const { return const_cast<Run*>(this)->Find(cell); }
    // Cards were moved by writing their cells: the look-up by cell is made again when next asked.
    void CellsMoved() { m_cellsStale = true; }
    // The listed card with this id; none when it has left the board.
    const CardBase* FindId(std::uint32_t id) const;
    // The place of a card in the list; -1 when it is not listed.
    int PlaceOf(std::uint32_t id) const;
    CardBase* Hero() { return m_hero >= 0 ? &m_pool[static_cast<std::size_t>(m_hero)] : nullptr; }
    const CardBase* Hero() const { return m_hero >= 0 ? &m_pool[static_cast<std::size_t>(m_hero)] : nullptr; }
    bool HeroAlive() const { return Hero() && Hero()->IsAlive(); }

    // A new card on `cell` at the end of the list; none when the pool is used up.
    CardBase* Append(CellIndex cell);
    // Takes a card off the list; the hero too, when it is the hero. Its
    // values stay readable until the step ends (ReleaseRemoved), as a card
    // still referred to in the step's contact may be asked for them.
    void Remove(const CardBase& card);
    void ReleaseRemoved();
    // Takes every card off the list.
    void RemoveAll();
    // The hero's card from now on.
    void SetHero(const CardBase* card);

    // The registered replacements, in slot order.
    const std::array<ReplaceSlot, kMaxCards>& Replaces() const { return m_replaces; }
    int ReplaceSlots() const { return m_replaceSlots; }
    void RegisterReplace(CellIndex cell, const DataCard* record);
    // Every registration on one of `from` follows its card to the matching `to`.
    void FollowReplaces(const CellIndex* from, const CellIndex* to, int count);
    void ClearReplaces();

private:
    int FindReplace(CellIndex cell) const;
    void IndexCells();
    // The cell's place in the look-up table; -1 off the board.
    static int CellSlot(CellIndex cell) {
        return cell.row >= 0 && cell.row < kRows && cell.col >= 0 && cell.col < kCols ? cell.row * kCols + cell.col
                                                                                         : -1;
    }

    const RuleContent* m_content;
    std::array<CardBase, kMaxCards> m_pool{};
    std::array<std::uint8_t, kMaxCards> m_list{};
    int m_listSize = 0;
    std::array<bool, kMaxCards> m_used{};
    // Cards taken off the list in this step, their slots not yet free.
    std::array<std::uint8_t, kMaxCards> m_removed{};
    int m_removedCount = 0;
    int m_hero = -1;
    // The pool slot of the first listed card of each cell (-1 for none), row by row.
    std::array<std::int8_t, kRows * kCols> m_cells{};
    bool m_cellsStale = true;
    std::uint32_t m_nextId = 0;
    std::array<ReplaceSlot, kMaxCards> m_replaces{};
    int m_replaceSlots = 0;
    std::array<std::uint8_t, kMaxCards> m_freeReplaces{};
    int m_freeReplaceCount = 0;
};

}  // namespace rules

#pragma once

#include "board/CellIndex.h"
#include "cards/ICard.h"
#include "stage/StageCards.h"

#include <cstdint>
#include <optional>
#include <vector>

// The board as it lies while the greedy bot makes one choice. The cards are
// found through the board's own cell table, which the turn keeps fresh;
// whether a monster would strike the hero from a cell is worked out once per
// cell and choice. The board does not change while the bot weighs its
// options; the next choice takes a new snapshot, which forgets every strike
// read by only moving the choice's stamp on.
class BoardSnapshot {
public:
    void Take(const StageCards& cards);

    const StageCards& Cards() const { return *m_cards; }
    bool IsOnBoard(CellIndex cell) const {
        return cell.row >= 0 && cell.col >= 0 && cell.row < m_rows && cell.col < m_columns;
    }
    // The card on `cell`, as StageCards::GetCard finds it.
    ICard* Card(CellIndex cell) const { return m_cards->GetCard(cell); }
    // The damage of the monster on `cell` when it would strike on its own
    // (alive, at rest, with an auto-attack); none when no monster there would.
    std::optional<int> Strike(CellIndex cell) {
        if (!IsOnBoard(cell)) {
            return StrikeOf(Card(cell));
        }
        Cell& slot = m_cells[static_cast<std::size_t>(cell.row * m_columns + cell.col)];
        if (slot.stamp != m_stamp) {
            slot.stamp = m_stamp;
            slot.strike = StrikeOf(Card(cell));
        }
        return slot.strike;
    }

private:
    struct Cell {
        std::optional<int> strike;
        // The choice the strike was read for.
        std::uint64_t stamp = 0;
    };

    // Only a fighter can strike: the kind is asked here, the rest out of line.
    static std::optional<int> StrikeOf(const ICard* card) {
        if (!card) {
            return std::nullopt;
        }
        const eCardType type = card->Type();
        return type == eCardType::Monster || type == eCardType::Boss ? FighterStrike(*card) : std::nullopt;
    }
    static std::optional<int> FighterStrike(const ICard& card);

    const StageCards* m_cards = nullptr;
    std::vector<Cell> m_cells;
    int m_rows = 0;
    int m_columns = 0;
    std::uint64_t m_stamp = 0;
};

#pragma once

#include "board/CellIndex.h"

#include <optional>
#include <vector>

class ICard;
class StageCards;

// The board as it lies while the greedy bot makes one choice. One walk over
// the cards fills the cells the way the board's own cell table does (the
// first card listed on a cell is the one found there), so that every look-up
// after it is an index; whether a monster would strike the hero from a cell
// is worked out once per cell. The board does not change while the bot
// weighs its options; the next choice takes a new snapshot.
class BoardSnapshot {
public:
    void Take(const StageCards& cards);

    const StageCards& Cards() const { return *m_cards; }
    bool IsOnBoard(CellIndex cell) const {
        return cell.row >= 0 && cell.col >= 0 && cell.row < m_rows && cell.col < m_columns;
    }
    // The card on `cell`, as StageCards::GetCard finds it.
    ICard* Card(CellIndex cell) const { return IsOnBoard(cell) ? m_cells[SlotOf(cell)].card : CardOffBoard(cell); }
    // The damage of the monster on `cell` when it would strike on its own
    // (alive, at rest, with an auto-attack); none when no monster there would.
    std::optional<int> Strike(CellIndex cell) {
        if (!IsOnBoard(cell)) {
            return StrikeOffBoard(cell);
        }
        Cell& slot = m_cells[SlotOf(cell)];
        if (slot.strike == eStrike::Unknown) {
            ReadStrike(slot);
        }
        return slot.strike == eStrike::Strikes ? std::optional<int>(slot.damage) : std::nullopt;
    }

private:
    enum class eStrike : unsigned char { Unknown, None, Strikes };
    struct Cell {
        ICard* card = nullptr;
        int damage = 0;
        eStrike strike = eStrike::Unknown;
    };

    ICard* CardOffBoard(CellIndex cell) const;
    std::optional<int> StrikeOffBoard(CellIndex cell) const;
    static void ReadStrike(Cell& slot);
    std::size_t SlotOf(CellIndex cell) const { return static_cast<std::size_t>(cell.row * m_columns + cell.col); }

    const StageCards* m_cards = nullptr;
    std::vector<Cell> m_cells;
    int m_rows = 0;
    int m_columns = 0;
    // A card off the board breaks the board's invariant; look-ups off the board then ask the board itself.
    bool m_anyOffBoard = false;
};

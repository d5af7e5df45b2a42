#pragma once

#include "board/CellCount.h"
#include "board/CellIndex.h"
#include "cards/CardDelegates.h"
#include "data/eCardType.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CardBase;
class CardFactory;
class CardHero;
class DataCard;
class ICard;
class Stage;

// The cards on the board during a run: one ordered list (the first board row
// by row from row 0, later cards appended), looked up by cell; cards taken off
// now or at the end of the action; replacements registered per cell (a killed
// monster turning into its loot).
class StageCards {
public:
    StageCards(Stage& stage, CardFactory& factory, CellCount count);

    const CellCount Count;
    const CellIndex MaxIndex;
    CardHero* Hero = nullptr;

    int PrevBossSpawnTurn() const;
    int PrevBossDeadTurn() const;

    void Start();
    void ResetFactory();
    void Reorder();
    bool HasType(eCardType type) const;
    // The card at `cell`, or none. Inline for the board look-ups every turn
    // makes: a fresh table answers at once, off the board too unless a card
    // lies there.
    ICard* GetCard(CellIndex cell) const {
        if (m_cellsValid) {
            if (cell.row >= 0 && cell.row < Count.row && cell.col >= 0 && cell.col < Count.col) {
                return m_cells[static_cast<std::size_t>(cell.row * Count.col + cell.col)];
            }
            if (m_offBoardCount == 0) {
                return nullptr;
            }
        }
        return FindCard(cell);
    }
    std::vector<CellIndex> GetEmptyCards() const;
    std::vector<ICard*> GetCards(CellIndex from, CellIndex to, CellIndex dir) const;
    // Calls `function` with each card of the straight line from `from` to
    // `to` in board order (GetCards' cards, without making their list).
    template <typename Function>
    void ForEachCardOnLine(CellIndex from, CellIndex to, CellIndex dir, Function&& function) const {
        const CellIndex diff = to - from;
        if (!diff.IsZero() && diff.UnitDirection() != dir) {
            return;
        }
        for (int row = std::min(from.row, to.row); row <= std::max(from.row, to.row); ++row) {
            for (int col = std::min(from.col, to.col); col <= std::max(from.col, to.col); ++col) {
                if (ICard* card = GetCard({row, col})) {
                    function(*card);
                }
            }
        }
    }
    // One entry per cell from startCol to endCol inclusive; null for an empty cell.
    std::vector<ICard*> GetCardsInRow(int row, int startCol, int endCol) const;
    std::vector<ICard*> GetCardsInCol(int col, int startRow, int endRow) const;
    // Walks in list order. Templates, so that the walks of every turn call
    // their lambdas directly; any CardForEachDelegate / CardAnyDelegate fits.
    template <typename Function>
    void ForEach(Function&& function) const {
        for (ICard* card : m_cards) {
            function(*card);
        }
    }
    template <typename Function>
    bool Any(Function&& function) const {
        for (ICard* card : m_cards) {
            if (function(*card)) {
                return true;
            }
        }
        return false;
    }
    // The same walks with each card as the CardBase it is: every listed card
    // is made by the factory, whose card classes all derive from it, and the
    // card's own fields are then read without a virtual call. `Base` is left
    // as it is; it only defers the cast to where the class is complete.
    template <typename Function, typename Base = CardBase>
    void ForEachBase(Function&& function) const {
        for (ICard* card : m_cards) {
            function(static_cast<Base&>(*card));
        }
    }
    template <typename Function, typename Base = CardBase>
    bool AnyBase(Function&& function) const {
        for (ICard* card : m_cards) {
            if (function(static_cast<Base&>(*card))) {
                return true;
            }
        }
        return false;
    }
    ICard* CreateCard(CellIndex index, bool visible);
    ICard* CreateCard(eCardType type, CellIndex index, bool visible);
    void CreateEmptyCards();
    void RegisterReplace(CellIndex index, std::shared_ptr<DataCard> data);
    void RegisterReplace(CellIndex index, int level, eCardType type);
    void ReplaceRegisteredCards();
    void ChangeRegisterdCardIndex(const std::vector<std::pair<CellIndex, CellIndex>>& fromTo);
    void RemoveCard(ICard& card, bool removeNow);
    void RemoveCard(CellIndex cell);
    void RemoveCards();
    void RemoveRegisteredCards();

    // A card went from one cell to another: the look-up table follows in place.
    void OnCardMoved(ICard& card, CellIndex from, CellIndex to);

    const std::vector<ICard*>& Cards() const { return m_cards; }
    // The boss cards of Cards(), in the same order: the stage looks for a
    // fallen boss after every turn, and most turns see no boss at all.
    const std::vector<ICard*>& Bosses() const { return m_bosses; }
    const std::vector<ICard*>& Removes() const { return m_removes; }
    // The listed cards that joined the list hidden since the last call, in
    // list order: the only listed cards that can be hidden, since a card is
    // hidden only as it leaves the list. Valid until the next call.
    const std::vector<ICard*>& TakeHidden();
    using Replace = std::pair<CellIndex, std::shared_ptr<DataCard>>;
    // The registered replacements in the order they will be made.
    std::vector<Replace> Replaces() const;

private:
    // The slot of the replacement registered for `cell`, or none.
    std::optional<std::size_t> FindReplace(CellIndex cell) const;
    void AddReplace(CellIndex cell, std::shared_ptr<DataCard> data);
    std::shared_ptr<DataCard> TakeReplace(std::size_t slot);
    void ClearReplaces();
    // Appends a new card to the board and lets it grey its numbers for the hero.
    void Append(ICard* card);
    // Notes a card joining the list: on the list TakeHidden hands out when
    // it joins hidden, and on Bosses() when it is one.
    void Track(ICard* card);
    // The cell's place in the row-by-row table; none off the board.
    std::optional<std::size_t> SlotOf(CellIndex cell) const;
    // The card of each board cell, refilled from the list when stale: the first card at a cell wins.
    const std::vector<ICard*>& CellTable() const;
    // GetCard with a stale table or off the board.
    ICard* FindCard(CellIndex cell) const;
    // GetEmptyCards into `empty`.
    void CollectEmptyCells(std::vector<CellIndex>& empty) const;

    Stage& m_stage;
    CardFactory& m_factory;
    std::vector<ICard*> m_cards;
    // Told apart by their type when they join m_cards: it is set before.
    std::vector<ICard*> m_bosses;
    std::vector<ICard*> m_removes;
    // Listed cards that joined the list hidden, in list order; the last list
    // handed out by TakeHidden, kept for its capacity.
    std::vector<ICard*> m_hidden;
    std::vector<ICard*> m_taken;
    // Replacements in slots, in registration order. A slot freed by taking an
    // entry out is reused by the next registration, the most recently freed
    // first; the slot order is the order the replacements are made in.
    std::vector<std::optional<Replace>> m_replaces;
    std::vector<std::size_t> m_freeReplaceSlots;
    // A listed card joins or leaves its cell in a fresh table: the table
    // stays fresh where the first card of the cell in list order is known.
    void JoinCell(ICard* card, CellIndex cell);
    void LeaveCell(const ICard* card, CellIndex cell);
    // Whether `card` comes before `other` in the list (false when neither is listed).
    [[gnu::noinline]] bool ListedBefore(const ICard* card, const ICard* other) const;
    // The first listed card at `cell` other than `except`. Searches the list:
    // kept out of line, as the cases that need a search are rare.
    [[gnu::noinline]] ICard* FirstListedAt(CellIndex cell, const ICard* except) const;
    [[gnu::noinline]] bool IsListed(const ICard* card) const;

    // The card of each board cell, row by row, as GetCard would find it, with
    // how many listed cards lie at each cell and off the board; kept up to
    // date as cards come, go and move once it is built, and built again
    // lazily after a new board.
    mutable std::vector<ICard*> m_cells;
    mutable std::vector<int> m_cellCounts;
    mutable int m_offBoardCount = 0;
    // How many board cells hold at least one listed card.
    mutable int m_occupiedCells = 0;
    mutable bool m_cellsValid = false;
    // The empty cells of the refill being made, kept for their capacity.
    std::vector<CellIndex> m_emptyCells;
};

#include "stage/StageCards.h"

#include "cards/CardBoss.h"
#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "core/GVar.h"
#include "data/DataLoader.h"
#include "engine/SceneObject.h"
#include "stage/CardFactory.h"
#include "stage/Stage.h"

#include <algorithm>
#include <typeinfo>

StageCards::StageCards(Stage& stage, CardFactory& factory, CellCount count)
    : Count(count), MaxIndex(CellIndex(count) - 1), m_stage(stage), m_factory(factory) {}

int StageCards::PrevBossSpawnTurn() const { return m_factory.PrevBossSpawnTurn(); }

int StageCards::PrevBossDeadTurn() const { return m_factory.PrevBossDeadTurn(); }

void StageCards::Start() {
    m_factory.Reset();
    m_cards = m_factory.CreateCards();
    m_bosses.clear();
    m_cellsValid = false;
    m_hidden.clear();
    for (ICard* card : m_cards) {
        Track(card);
    }
    m_removes.clear();
    ClearReplaces();
    Hero = nullptr;
    for (ICard* card : m_cards) {
        if (card->Type() == eCardType::Hero) {
            Hero = dynamic_cast<CardHero*>(card);
            break;
        }
    }
    Reorder();
}

void StageCards::ResetFactory() { m_factory.Reset(); }

void StageCards::Reorder() {
    if (Hero) {
        Hero->View().SetAsLast();
    }
}

bool StageCards::HasType(eCardType type) const {
    return std::any_of(m_cards.begin(), m_cards.end(), [type](const ICard* card) { return card->Type() == type; });
}

std::optional<std::size_t> StageCards::SlotOf(CellIndex cell) const {
    if (cell.row < 0 || cell.row >= Count.row || cell.col < 0 || cell.col >= Count.col) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(cell.row * Count.col + cell.col);
}

const std::vector<ICard*>& StageCards::CellTable() const {
    if (!m_cellsValid) {
        const std::size_t size = static_cast<std::size_t>(std::max(0, Count.row) * std::max(0, Count.col));
        m_cells.assign(size, nullptr);
        m_cellCounts.assign(size, 0);
        m_offBoardCount = 0;
        m_occupiedCells = 0;
        for (ICard* card : m_cards) {
            if (const auto slot = SlotOf(card->Index())) {
                if (m_cellCounts[*slot]++ == 0) {
                    ++m_occupiedCells;
                    m_cells[*slot] = card;
                }
            } else {
                ++m_offBoardCount;
            }
        }
        m_cellsValid = true;
    }
    return m_cells;
}

void StageCards::JoinCell(ICard* card, CellIndex cell) {
    const auto slot = SlotOf(cell);
    if (!slot) {
        ++m_offBoardCount;
        return;
    }
    if (m_cellCounts[*slot]++ == 0) {
        ++m_occupiedCells;
        m_cells[*slot] = card;
    } else if (card != m_cards.back() && ListedBefore(card, m_cells[*slot])) {
        // A card joining an occupied cell comes first when it is earlier in
        // the list. Appended last, it never is.
        m_cells[*slot] = card;
    }
}

bool StageCards::ListedBefore(const ICard* card, const ICard* other) const {
    for (const ICard* listed : m_cards) {
        if (listed == card) {
            return true;
        }
        if (listed == other) {
            return false;
        }
    }
    return false;
}

void StageCards::LeaveCell(const ICard* card, CellIndex cell) {
    const auto slot = SlotOf(cell);
    if (!slot) {
        --m_offBoardCount;
        return;
    }
    if (--m_cellCounts[*slot] == 0) {
        --m_occupiedCells;
        m_cells[*slot] = nullptr;
    } else if (m_cells[*slot] == card) {
        // Another card lies there too: the next one in the list takes the cell.
        // The card leaving has its new cell already, or is off the list.
        m_cells[*slot] = FirstListedAt(cell, card);
    }
}

ICard* StageCards::FirstListedAt(CellIndex cell, const ICard* except) const {
    for (ICard* listed : m_cards) {
        if (listed != except && listed->Index() == cell) {
            return listed;
        }
    }
    return nullptr;
}

bool StageCards::IsListed(const ICard* card) const {
    return std::find(m_cards.begin(), m_cards.end(), card) != m_cards.end();
}

void StageCards::OnCardMoved(ICard& card, CellIndex from, CellIndex to) {
    if (!m_cellsValid) {
        return;
    }
    // Whether the card is listed (a card being made or taken off is not) is
    // known from the table alone when it is the first at `from` or no other
    // card could be; otherwise the list is searched.
    const auto slot = SlotOf(from);
    const int atFrom = slot ? m_cellCounts[*slot] : m_offBoardCount;
    if (atFrom == 0 || (slot && atFrom == 1 && m_cells[*slot] != &card)) {
        return;
    }
    if ((!slot || m_cells[*slot] != &card) && !IsListed(&card)) {
        return;
    }
    LeaveCell(&card, from);
    JoinCell(&card, to);
}

ICard* StageCards::FindCard(CellIndex cell) const {
    const std::vector<ICard*>& cells = CellTable();
    if (const auto slot = SlotOf(cell)) {
        return cells[*slot];
    }
    // Off the board: only a card breaking the board's invariant could lie there.
    if (m_offBoardCount == 0) {
        return nullptr;
    }
    const auto it = std::find_if(m_cards.begin(), m_cards.end(), [cell](const ICard* card) { return card->Index() == cell; });
    return it != m_cards.end() ? *it : nullptr;
}

std::vector<CellIndex> StageCards::GetEmptyCards() const {
    std::vector<CellIndex> empty;
    CollectEmptyCells(empty);
    return empty;
}

void StageCards::CollectEmptyCells(std::vector<CellIndex>& empty) const {
    const std::vector<ICard*>& cells = CellTable();
    empty.clear();
    // Most turns leave the board full.
    if (static_cast<std::size_t>(m_occupiedCells) == cells.size()) {
        return;
    }
    // The table runs row by row, so one walk over it yields the cells in board order.
    const int columns = Count.col;
    int row = 0;
    int col = 0;
    for (const ICard* card : cells) {
        if (!card) {
            empty.emplace_back(row, col);
        }
        if (++col == columns) {
            col = 0;
            ++row;
        }
    }
}

std::vector<ICard*> StageCards::GetCards(CellIndex from, CellIndex to, CellIndex dir) const {
    std::vector<ICard*> cards;
    ForEachCardOnLine(from, to, dir, [&cards](ICard& card) { cards.push_back(&card); });
    return cards;
}

std::vector<ICard*> StageCards::GetCardsInRow(int row, int startCol, int endCol) const {
    std::vector<ICard*> cards;
    for (int col = startCol; col <= endCol; ++col) {
        cards.push_back(GetCard({row, col}));
    }
    return cards;
}

std::vector<ICard*> StageCards::GetCardsInCol(int col, int startRow, int endRow) const {
    std::vector<ICard*> cards;
    for (int row = startRow; row <= endRow; ++row) {
        cards.push_back(GetCard({row, col}));
    }
    return cards;
}

void StageCards::Track(ICard* card) {
    if (!card->View().IsVisible()) {
        m_hidden.push_back(card);
    }
    if (card->Type() == eCardType::Boss) {
        m_bosses.push_back(card);
    }
}

const std::vector<ICard*>& StageCards::TakeHidden() {
    m_taken.swap(m_hidden);
    m_hidden.clear();
    return m_taken;
}

void StageCards::Append(ICard* card) {
    card->RefreshEffectable(Hero);
    m_cards.push_back(card);
    Track(card);
    if (m_cellsValid) {
        JoinCell(card, card->Index());
    }
}

ICard* StageCards::CreateCard(CellIndex index, bool visible) {
    ICard* card = m_factory.CreateCard(index, visible);
    if (card) {
        Append(card);
        Reorder();
    }
    return card;
}

ICard* StageCards::CreateCard(eCardType type, CellIndex index, bool visible) {
    ICard* card = m_factory.CreateCard(index, type, visible);
    if (card) {
        Append(card);
        Reorder();
    }
    return card;
}

void StageCards::CreateEmptyCards() {
    // The cells are taken before the first new card changes the board.
    CollectEmptyCells(m_emptyCells);
    for (const CellIndex cell : m_emptyCells) {
        // A stage record whose dice cannot draw anything leaves the cell empty.
        if (ICard* card = m_factory.CreateCard(cell, false)) {
            Append(card);
        }
    }
    Reorder();
}

void StageCards::RegisterReplace(CellIndex index, std::shared_ptr<DataCard> data) {
    if (!data) {
        return;
    }
    if (const auto slot = FindReplace(index)) {
        m_replaces[*slot]->second = std::move(data);
        return;
    }
    AddReplace(index, std::move(data));
}

void StageCards::RegisterReplace(CellIndex index, int level, eCardType type) {
    RegisterReplace(index, GVar::Data().PickRandom(level, type));
}

void StageCards::ReplaceRegisteredCards() {
    for (const auto& [cell, data] : Replaces()) {
        RemoveCard(cell);
        if (ICard* card = m_factory.CreateCard(cell, data, false)) {
            Append(card);
        }
    }
    ClearReplaces();
    Reorder();
}

void StageCards::ChangeRegisterdCardIndex(const std::vector<std::pair<CellIndex, CellIndex>>& fromTo) {
    if (m_replaces.size() == m_freeReplaceSlots.size()) {
        return;  // nothing registered, nothing to follow the move
    }
    // Everything moved is taken out before anything is put back, so two
    // registered cells can exchange places in one move.
    std::vector<Replace> moved;
    for (const auto& [from, to] : fromTo) {
        if (const auto slot = FindReplace(from)) {
            moved.emplace_back(to, TakeReplace(*slot));
        }
    }
    for (auto& [to, data] : moved) {
        RegisterReplace(to, std::move(data));
    }
}

void StageCards::RemoveCard(ICard& card, bool removeNow) {
    if (std::erase(m_cards, &card) > 0) {
        std::erase(m_bosses, &card);
        std::erase(m_hidden, &card);
        if (m_cellsValid) {
            LeaveCell(&card, card.Index());
        }
    }
    if (!removeNow) {
        card.View().SetVisible(false);
        m_removes.push_back(&card);
        return;
    }
    if (Hero && &Hero->GetSceneObject() == &card.GetSceneObject()) {
        Hero = nullptr;
    }
    // A boss's death is recorded when its card leaves the board, not when its HP runs out.
    // The class is final, so comparing the exact type answers as a cast would, for far less.
    const ICard* const removed = &card;
    if (typeid(*removed) == typeid(CardBoss)) {
        m_factory.OnBossDead(m_stage.Turn());
    }
    // The card's tree goes back to the card template, for a later card to take.
    card.GetSceneObject().DestroyForReuse();
}

void StageCards::RemoveCard(CellIndex cell) {
    if (ICard* card = GetCard(cell)) {
        RemoveCard(*card, true);
    }
}

void StageCards::RemoveCards() {
    const std::vector<ICard*> snapshot = m_cards;
    for (ICard* card : snapshot) {
        RemoveCard(*card, true);
    }
}

void StageCards::RemoveRegisteredCards() {
    const std::vector<ICard*> removes = std::move(m_removes);
    m_removes.clear();
    for (ICard* card : removes) {
        RemoveCard(*card, true);
    }
}

std::vector<StageCards::Replace> StageCards::Replaces() const {
    std::vector<Replace> entries;
    for (const auto& slot : m_replaces) {
        if (slot) {
            entries.push_back(*slot);
        }
    }
    return entries;
}

std::optional<std::size_t> StageCards::FindReplace(CellIndex cell) const {
    for (std::size_t i = 0; i < m_replaces.size(); ++i) {
        if (m_replaces[i] && m_replaces[i]->first == cell) {
            return i;
        }
    }
    return std::nullopt;
}

void StageCards::AddReplace(CellIndex cell, std::shared_ptr<DataCard> data) {
    if (!m_freeReplaceSlots.empty()) {
        const std::size_t slot = m_freeReplaceSlots.back();
        m_freeReplaceSlots.pop_back();
        m_replaces[slot] = Replace{cell, std::move(data)};
        return;
    }
    m_replaces.emplace_back(Replace{cell, std::move(data)});
}

std::shared_ptr<DataCard> StageCards::TakeReplace(std::size_t slot) {
    std::shared_ptr<DataCard> data = std::move(m_replaces[slot]->second);
    m_replaces[slot].reset();
    m_freeReplaceSlots.push_back(slot);
    return data;
}

void StageCards::ClearReplaces() {
    m_replaces.clear();
    m_freeReplaceSlots.clear();
}

#include "sim/BoardSnapshot.h"

#include "cards/CardMonster.h"
#include "stage/StageCards.h"

#include <algorithm>

namespace {

// The monster that would strike on its own from where it lies, or none. The
// kind and the state are asked before the cast, since the cast is dear.
const CardMonster* AsStriker(const ICard* card) {
    if (!card) {
        return nullptr;
    }
    const eCardType type = card->Type();
    if ((type != eCardType::Monster && type != eCardType::Boss) || card->State() != eCardState::Normal ||
        !card->IsAlive()) {
        return nullptr;
    }
    const auto* monster = dynamic_cast<const CardMonster*>(card);
    return monster && monster->HasAutoAttack() ? monster : nullptr;
}

std::optional<int> StrikeOf(const ICard* card) {
    const CardMonster* monster = AsStriker(card);
    if (!monster) {
        return std::nullopt;
    }
    const CardStatRef& damage = monster->Damage();
    return damage ? static_cast<int>(*damage) : 0;
}

}  // namespace

void BoardSnapshot::Take(const StageCards& cards) {
    m_cards = &cards;
    m_rows = std::max(0, cards.Count.row);
    m_columns = std::max(0, cards.Count.col);
    // Sized once for the board; each choice only blanks the cells.
    m_cells.resize(static_cast<std::size_t>(m_rows * m_columns));
    std::fill(m_cells.begin(), m_cells.end(), Cell{});
    m_anyOffBoard = false;
    cards.ForEach([this](ICard& card) {
        const CellIndex cell = card.Index();
        if (!IsOnBoard(cell)) {
            m_anyOffBoard = true;
            return;
        }
        Cell& slot = m_cells[SlotOf(cell)];
        if (!slot.card) {
            slot.card = &card;
        }
    });
}

ICard* BoardSnapshot::CardOffBoard(CellIndex cell) const { return m_anyOffBoard ? m_cards->GetCard(cell) : nullptr; }

std::optional<int> BoardSnapshot::StrikeOffBoard(CellIndex cell) const {
    return m_anyOffBoard ? StrikeOf(m_cards->GetCard(cell)) : std::nullopt;
}

void BoardSnapshot::ReadStrike(Cell& slot) {
    const std::optional<int> strike = StrikeOf(slot.card);
    slot.strike = strike ? eStrike::Strikes : eStrike::None;
    slot.damage = strike.value_or(0);
}

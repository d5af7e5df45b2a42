#include "sim/BoardSnapshot.h"

#include "cards/CardMonster.h"
#include "engine/RememberedCast.h"

#include <algorithm>

void BoardSnapshot::Take(const StageCards& cards) {
    m_cards = &cards;
    m_rows = std::max(0, cards.Count.row);
    m_columns = std::max(0, cards.Count.col);
    // Sized once for the board; a new stamp marks every strike read before as unknown.
    m_cells.resize(static_cast<std::size_t>(m_rows * m_columns));
    ++m_stamp;
}

std::optional<int> BoardSnapshot::FighterStrike(const ICard& card) {
    // The state is asked before the cast.
    if (card.State() != eCardState::Normal || !card.IsAlive()) {
        return std::nullopt;
    }
    const CardMonster* monster = RememberedCast<CardMonster, ICard>::Of(&card);
    if (!monster || !monster->HasAutoAttack()) {
        return std::nullopt;
    }
    const CardStatRef& damage = monster->Damage();
    return damage ? static_cast<int>(*damage) : 0;
}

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

std::optional<int> BoardSnapshot::StrikeOf(const ICard* card) {
    // The kind and the state are asked before the cast.
    if (!card) {
        return std::nullopt;
    }
    const eCardType type = card->Type();
    if ((type != eCardType::Monster && type != eCardType::Boss) || card->State() != eCardState::Normal ||
        !card->IsAlive()) {
        return std::nullopt;
    }
    const CardMonster* monster = RememberedCast<CardMonster, ICard>::Of(card);
    if (!monster || !monster->HasAutoAttack()) {
        return std::nullopt;
    }
    const CardStatRef& damage = monster->Damage();
    return damage ? static_cast<int>(*damage) : 0;
}

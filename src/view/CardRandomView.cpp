/*
 * Decides at setup which of price and life time to show, then swaps the picture once the card's
 * state turns to loot.
 */
#include "view/CardRandomView.h"

#include "cards/ICard.h"
#include "data/DataRandom.h"

void CardRandomView::Initialize(const CardViewCreationParam& param) {
    CardView::Initialize(param);
    if (!param.card) {
        return;
    }
    const ICard& card = *param.card;
    m_data = std::dynamic_pointer_cast<DataRandom>(card.Data());
    // Kept from setup, so OnDataChanged goes by the life time the box started with and not by its
    // current value.
    m_hasLife = card.LifeTime()->GetTotal()->value > 0;
    // Only the price and the life time.
    ShowProps(false);
    if (card.Gold()->GetTotal()->value > 0) {
        Prop(ePropType::Gold).Show(true);
    }
    if (m_hasLife) {
        Prop(ePropType::LifeTime).Show(true);
    }
}

void CardRandomView::OnDataChanged(ICard& card) {
    CardView::OnDataChanged(card);
    // Only a box that could expire shows itself broken.
    if (m_hasLife && card.State() == eCardState::Loot && m_data && m_data->BrokenSprite) {
        SetSprite(m_data->BrokenSprite);
        StartScale();
    }
}

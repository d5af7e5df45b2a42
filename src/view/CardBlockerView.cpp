/*
 * Sets up the life-time slot, then watches data changes for the moment the life time runs out.
 */
#include "view/CardBlockerView.h"

#include "cards/ICard.h"
#include "data/DataBlocker.h"

void CardBlockerView::Initialize(const CardViewCreationParam& param) {
    CardView::Initialize(param);
    if (!param.card) {
        return;
    }
    m_data = std::dynamic_pointer_cast<DataBlocker>(param.card->Data());
    ShowProps(false);
    Prop(ePropType::LifeTime).Show(true);
    m_ground = false;
}

void CardBlockerView::OnDataChanged(ICard& card) {
    CardView::OnDataChanged(card);
    // m_ground lets this run once per Initialize; without it each later change at 0 would restart
    // the pop.
    if (static_cast<int>(*card.LifeTime()) <= 0 && !m_ground && m_data) {
        SetSprite(m_data->GroundSprite);
        StartScale();
        m_ground = true;
    }
}

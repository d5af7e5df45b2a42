/*
 * Shows a fixed number built from the poison's record instead of the card's own life time.
 */
#include "view/CardPoisonView.h"

#include "cards/ICard.h"
#include "data/DataPoison.h"
#include "view/CardProperty.h"

void CardPoisonView::Initialize(const CardViewCreationParam& param) {
    CardView::Initialize(param);
    if (!param.card) {
        return;
    }
    m_data = std::dynamic_pointer_cast<DataPoison>(param.card->Data());
    ShowProps(false);
    // The card shows the poison's duration in its life-time slot.
    if (auto* lifeTime = dynamic_cast<CardProperty*>(&Prop(ePropType::LifeTime)); lifeTime && m_data) {
        lifeTime->SetStat(std::make_shared<CardStat>(m_data->duration, false));
        // Comes after SetStat, which may hide the slot at 0, so the slot ends up shown.
        lifeTime->Show(true);
    }
}

/*
 * Draws the amount once with GetRandom in SetData; a record of another kind leaves the card
 * untouched.
 */
#include "cards/CardGold.h"

#include "cards/RecordCast.h"
#include "data/DataGold.h"

void CardGold::SetData(const std::shared_ptr<DataCard>& data) {
    auto gold = RecordAs<DataGold>(data);
    if (!gold) {
        return;
    }
    SetGold(gold->GetRandom(), false);
    SetRecord(data);
    m_goldData = std::move(gold);
    NotifyDataChange();
}

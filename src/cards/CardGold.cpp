#include "cards/CardGold.h"

#include "data/DataGold.h"

void CardGold::SetData(const std::shared_ptr<DataCard>& data) {
    auto gold = std::dynamic_pointer_cast<DataGold>(data);
    if (!gold) {
        return;
    }
    SetGold(gold->GetRandom(), false);
    SetRecord(data);
    m_goldData = std::move(gold);
    NotifyDataChange();
}

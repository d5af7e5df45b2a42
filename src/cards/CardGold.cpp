#include "cards/CardGold.h"

#include "data/DataGold.h"

void CardGold::SetData(const std::shared_ptr<DataCard>& data) {
    auto gold = std::dynamic_pointer_cast<DataGold>(data);
    if (!gold) {
        return;
    }
    SetGold(std::make_shared<CardStat>(gold->GetRandom(), false));
    SetRecord(data);
    m_goldData = std::move(gold);
    NotifyDataChange();
}

#pragma once

#include "cards/CardItem.h"

class DataGold;

// Gold: an amount drawn from the record's range when the card is made.
class CardGold : public CardItem {
public:
    void SetData(const std::shared_ptr<DataCard>& data) override;

private:
    std::shared_ptr<DataGold> m_goldData;
};

#pragma once

#include "cards/CardItem.h"

class DataHeart;

// A heart: it raises the hero's maximum HP.
class CardHeart : public CardItem {
public:
    void SetData(const std::shared_ptr<DataCard>& data) override;
    void InitSkills() override;

private:
    std::shared_ptr<DataHeart> m_heartData;
};

#pragma once

#include "cards/CardItem.h"

class DataAntidote;

// An antidote: it cures the hero's poison, or goes to the inventory.
class CardAntidote : public CardItem {
public:
    void SetData(const std::shared_ptr<DataCard>& data) override;
    void InitSkills() override;

private:
    std::shared_ptr<DataAntidote> m_antidoteData;
};

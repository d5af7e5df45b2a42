#pragma once

#include "cards/IConsume.h"

class DataPotion;
class ICard;

// A potion carried in the inventory: heals its owner when drunk.
class ConsumePotion : public IConsume {
public:
    ConsumePotion(ICard* owner, std::shared_ptr<DataPotion> record);

    const std::shared_ptr<DataCard>& Data() const override { return m_card; }
    int Number() const override;
    // Refused at full health.
    bool Use() override;

private:
    ICard* m_owner;
    std::shared_ptr<DataPotion> m_data;
    std::shared_ptr<DataCard> m_card;
};

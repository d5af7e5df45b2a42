#pragma once

#include "cards/IConsume.h"

class DataAntidote;
class ICard;

// An antidote carried in the inventory: cures its owner's poison.
class ConsumeAntidote : public IConsume {
public:
    ConsumeAntidote(ICard* owner, std::shared_ptr<DataAntidote> record);

    const std::shared_ptr<DataCard>& Data() const override { return m_card; }
    int Number() const override { return 1; }
    // Refused when the owner is not poisoned.
    bool Use() override;

private:
    ICard* m_owner;
    std::shared_ptr<DataAntidote> m_data;
    std::shared_ptr<DataCard> m_card;
};

#pragma once

#include "cards/CardBase.h"

class DataRandom;

// A random box: paid for with the hero's gold it turns into a card of its
// record's kind; one with a life time breaks when the time runs out.
class CardRandom : public CardBase {
public:
    // The box's life time ran out.
    bool Broken = false;

    void SetData(const std::shared_ptr<DataCard>& data) override;
    void InitSkills() override;
    // Refuses a hero that cannot pay the box's price.
    bool TouchAllowed(ICard* toucher) override;
    std::string RefusalText(ICard* toucher) const override;
    void OnTurnChanged(int turn) override;
    void OnLoot() override;

protected:
    ICardView& CreateView() override;

private:
    std::shared_ptr<DataRandom> m_randomData;
};

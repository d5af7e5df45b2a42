#pragma once

#include "cards/CardBase.h"

class DataBlocker;

// A blocker: it cannot be touched while its life time lasts; then it is a
// free cell the hero can step onto.
class CardBlocker : public CardBase {
public:
    void SetData(const std::shared_ptr<DataCard>& data) override;
    // Refused while its life time runs.
    bool TouchAllowed(ICard* toucher) override;
    std::string RefusalText(ICard* toucher) const override;
    void OnTurnChanged(int turn) override;
    void OnLoot() override;

protected:
    ICardView& CreateView() override;

private:
    std::shared_ptr<DataBlocker> m_blockerData;
};

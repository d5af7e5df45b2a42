#pragma once

#include "view/CardView.h"

#include <memory>

class DataPoison;

// A poison card's view: its duration in the life-time slot, nothing else.
class CardPoisonView : public CardView {
public:
    void Initialize(const CardViewCreationParam& param) override;

private:
    std::shared_ptr<DataPoison> m_data;
};

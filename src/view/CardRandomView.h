#pragma once

#include "view/CardView.h"

#include <memory>

class DataRandom;

// A random box's view: its price and life time only; a box that had a life
// time shows its broken picture when it expires.
class CardRandomView : public CardView {
public:
    void Initialize(const CardViewCreationParam& param) override;
    void OnDataChanged(ICard& card) override;

private:
    std::shared_ptr<DataRandom> m_data;
    bool m_hasLife = false;
};

#pragma once

#include "view/CardView.h"

#include <memory>

class DataBlocker;

// A blocker's view: its life time only; when the time is up it changes to its
// ground picture once, with a pop.
class CardBlockerView : public CardView {
public:
    void Initialize(const CardViewCreationParam& param) override;
    void OnDataChanged(ICard& card) override;

private:
    std::shared_ptr<DataBlocker> m_data;
    bool m_ground = false;
};

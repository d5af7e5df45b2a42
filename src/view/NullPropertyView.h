#pragma once

#include "cards/IPropertyView.h"

// A number slot that shows nothing.
class NullPropertyView : public IPropertyView {
public:
    void Show(bool) override {}
    void Refresh(bool) override {}
    void SetAutoShow(bool) override {}
    void SetShowZero(bool) override {}
    void SetTextEnable(bool) override {}
};

#pragma once

// One number slot of a card view.
class IPropertyView {
public:
    virtual ~IPropertyView() = default;
    virtual void Show(bool on) = 0;
    // Redraws when the shown value changed, or always when forced.
    virtual void Refresh(bool force) = 0;
    // Hides the slot by itself while its value is 0.
    virtual void SetAutoShow(bool on) = 0;
    virtual void SetShowZero(bool on) = 0;
    // Normal or greyed text.
    virtual void SetTextEnable(bool on) = 0;
};

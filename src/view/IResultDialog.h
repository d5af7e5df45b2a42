#pragma once

// The end-of-run dialog as the stage drives it.
class IResultDialog {
public:
    virtual ~IResultDialog() = default;
    virtual void Show(bool on) = 0;
    virtual bool IsVisible() const = 0;
};

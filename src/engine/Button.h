#pragma once

#include "engine/Delegate.h"
#include "engine/PointerEventData.h"
#include "engine/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    MulticastDelegate<> onClick;

    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) {
            onClick.Invoke();
        }
    }

protected:
    // A template tree taken again from its pool gets the prototype's values.
    bool ResetFrom(const Component& pristine) override { return ResetAs(*this, pristine); }
};

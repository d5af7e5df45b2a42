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
};

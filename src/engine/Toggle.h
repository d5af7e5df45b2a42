/*
 * Keeps a flag that a tap flips through SetIsOn while the control is interactable, so taps and
 * code notify the same listeners.
 */
#pragma once

#include "engine/Delegate.h"
#include "engine/PointerEventData.h"
#include "engine/Selectable.h"

// An on/off switch; a tap flips it and reports the new state.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    MulticastDelegate<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) {
        if (m_isOn != on) {
            // Stored before the call, so a listener reading IsOn sees the new state and setting
            // that value again ends there.
            m_isOn = on;
            onValueChanged.Invoke(on);
        }
    }
    void SetIsOnWithoutNotify(bool on) { m_isOn = on; }

    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) {
            SetIsOn(!m_isOn);
        }
    }

private:
    bool m_isOn = false;
};

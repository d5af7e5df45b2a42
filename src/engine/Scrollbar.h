/*
 * Holds a clamped scroll position and tells its listeners only of real changes.
 */
#pragma once

#include "engine/Delegate.h"
#include "engine/Selectable.h"

#include <algorithm>

// A scroll position 0..1 with a handle of relative `size`.
class Scrollbar : public Selectable {
public:
    MulticastDelegate<float> onValueChanged;
    float size = 0.2f;

    float Value() const { return m_value; }
    void SetValue(float value) {
        value = std::clamp(value, 0.0f, 1.0f);
        if (value != m_value) {
            // Stored before the listeners run, so one that sets the same value again ends there
            // instead of recursing.
            m_value = value;
            onValueChanged.Invoke(value);
        }
    }

private:
    float m_value = 0.0f;
};

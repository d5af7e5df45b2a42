/*
 * Records each graphic's colour at creation, then runs a repeating clock through fade in, hold and
 * fade out, scaling alpha by the phase.
 */
#include "view/Blinker.h"

#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "view/EffectMath.h"

#include <cmath>

void Blinker::OnCreate() {
    m_elements.clear();
    for (const auto& component : Object().Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            m_elements.push_back({graphic, graphic->color});
            graphic->color = Color::Clear();
        }
    }
    m_inPoint = InSec;
    m_onPoint = InSec + OnSec;
    m_outPoint = InSec + OnSec + OutSec;
    // A cycle of zero length would make fmod return NaN, so updates are switched off.
    if (m_outPoint <= 0.0f) {
        SetEnabled(false);
    }
}

void Blinker::OnUpdate() {
    m_elapsedSec = std::fmod(m_elapsedSec + GetTime().deltaTime, m_outPoint);
    float r = 0.0f;
    if (m_inPoint > 0.0f && m_elapsedSec <= m_inPoint) {
        r = m_elapsedSec / InSec;
    } else if (m_elapsedSec <= m_onPoint || m_outPoint <= 0.0f) {
        r = 1.0f;
    } else {
        // With the default durations the points are 0.3, 0.6 and 0.9, so 0.75 s gives 1 - 0.15 /
        // 0.3 = 0.5.
        r = 1.0f - (m_elapsedSec - m_onPoint) / OutSec;
    }
    for (const Element& element : m_elements) {
        element.graphic->color = EffectMath::Lerp(element.color.WithAlpha(0.0f), element.color, r);
    }
}

/*
 * Runs a repeating phase clock and blends the object's graphics between two colours by its ratio.
 * OnCreate turns the phase lengths into cumulative end points, which GetRatio and OnUpdate compare
 * with the clock, so later length changes do not move those points.
 */
#include "view/Tinter.h"

#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "view/EffectMath.h"

void Tinter::StartCount(int count) {
    Count = count;
    m_remainCount = count;
}

float Tinter::GetRatio() const {
    if (m_inPoint > 0.0f && m_elapsedSec <= m_inPoint) {
        return m_elapsedSec / InSec;
    }
    if (m_onPoint > 0.0f && m_elapsedSec <= m_onPoint) {
        return 1.0f;
    }
    if (m_outPoint > 0.0f && m_elapsedSec <= m_outPoint) {
        return 1.0f - (m_elapsedSec - m_onPoint) / OutSec;
    }
    // The rest phase gives 0; with no phases at all the ratio is a constant 1.
    return m_offPoint <= 0.0f ? 1.0f : 0.0f;
}

void Tinter::OnCreate() {
    // Only the graphics on this object, not below it.
    m_graphics.clear();
    for (const auto& component : Object().Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            graphic->color = MinColor;
            m_graphics.push_back(graphic);
        }
    }
    m_inPoint = InSec;
    m_onPoint = InSec + OnSec;
    m_outPoint = InSec + OnSec + OutSec;
    m_offPoint = m_outPoint + OffSec;
    m_remainCount = Count;
    if (m_offPoint <= 0.0f) {
        SetEnabled(false);
    }
}

void Tinter::OnUpdate() {
    if (Count >= 0 && m_remainCount <= 0) {
        return;
    }
    m_elapsedSec += GetTime().deltaTime;
    if (m_elapsedSec >= m_offPoint) {
        // Subtracting keeps the overshoot: with a 1.2 s cycle, 1.25 s goes on at 0.05 s, so pulses
        // do not drift.
        m_elapsedSec -= m_offPoint;
        if (Count > 0) {
            --m_remainCount;
        }
    }
    const Color color = EffectMath::Lerp(MinColor, MaxColor, GetRatio());
    for (Graphic* graphic : m_graphics) {
        graphic->color = color;
    }
}

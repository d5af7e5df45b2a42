/*
 * Accumulates a turn angle each fixed step and sets the x scale to the scale remembered at
 * creation times the cosine; a near-zero speed switches it off.
 */
#include "view/RotatorY.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"

#include <cmath>
#include <numbers>

void RotatorY::OnCreate() {
    m_baseScaleX = Object().Rect().localScale.x;
    if (std::fabs(DegreePerSec) <= 0.0001f) {
        SetEnabled(false);
    }
}

void RotatorY::OnFixedUpdate() {
    m_angleY = std::fmod(m_angleY + DegreePerSec * GetTime().fixedDeltaTime, 360.0f);
    const float radians = m_angleY * std::numbers::pi_v<float> / 180.0f;
    Object().Rect().localScale.x = m_baseScaleX * std::cos(radians);
}

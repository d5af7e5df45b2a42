#pragma once

#include "engine/Component.h"

// Spins its object about the vertical axis. The scene layer is flat, so the
// turn is shown as its projection: the x scale follows the cosine of the angle.
class RotatorY : public Component {
public:
    float DegreePerSec = 0.0f;

    float AngleY() const { return m_angleY; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    float m_angleY = 0.0f;
    float m_baseScaleX = 1.0f;
};

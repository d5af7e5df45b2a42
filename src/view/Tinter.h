#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <vector>

class Graphic;

// Pulses the colour of the graphics on its own object between MinColor and
// MaxColor: in, on, out, then a rest. Count pulses, or forever when negative;
// after its pulses it holds the last colour until the next StartCount.
class Tinter : public Component {
public:
    float InSec = 0.3f;
    float OnSec = 0.3f;
    float OutSec = 0.3f;
    float OffSec = 0.3f;
    Color MinColor = Color::Clear();
    Color MaxColor = Color::White();
    int Count = -1;

    // Runs `count` more pulses; the phase clock is not rewound.
    void StartCount(int count);
    int RemainCount() const { return m_remainCount; }
    // The colour of the current point of the pulse.
    float GetRatio() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<Graphic*> m_graphics;
    float m_inPoint = 0.0f;
    float m_onPoint = 0.0f;
    float m_outPoint = 0.0f;
    float m_offPoint = 0.0f;
    float m_elapsedSec = 0.0f;
    int m_remainCount = -1;
};

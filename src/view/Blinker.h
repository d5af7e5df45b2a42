#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <vector>

class Graphic;

// Fades the graphics on its own object in and out forever, between clear and
// the colours they had when it was created.
class Blinker : public Component {
public:
    float InSec = 0.3f;
    float OnSec = 0.3f;
    float OutSec = 0.3f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Element {
        Graphic* graphic = nullptr;
        Color color;
    };

    std::vector<Element> m_elements;
    float m_inPoint = 0.0f;
    float m_onPoint = 0.0f;
    float m_outPoint = 0.0f;
    float m_elapsedSec = 0.0f;
};

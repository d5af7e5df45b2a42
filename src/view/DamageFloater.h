#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "view/Updater.h"

#include <string_view>
#include <vector>

class Graphic;
class Text;

// A floating number over a card: it rises, swells and drifts half its
// sideways drift, then rises further, drifts the other half, shrinks and
// fades. Positions are canvas positions of the floater's centre.
class DamageFloater : public Component {
public:
    Updater Timing;
    bool AutoStart = false;
    float ScaleStart = 1.0f;
    float ScaleOn = 1.3f;
    float ScaleEnd = 1.0f;
    ::Color Color{1.0f, 0.0f, 0.0f, 1.0f};  // its alpha is not used
    float AlphaStart = 1.0f;
    float AlphaOn = 1.0f;
    float AlphaEnd = 0.5f;
    Vector2 XMinMax{0.0f, 0.0f};     // range of the total sideways drift
    Vector2 YOnMinMax{0.0f, 0.0f};   // range of the rise during up and on
    Vector2 YEndMinMax{0.0f, 0.0f};  // range of the further rise during down
    Vector2 Offset{0.0f, 0.0f};      // start offset from the pushed position

    void SetText(std::string_view text);
    void StartFloating(Vector2 startPosition);
    void StopFloating();
    void SetPosition(Vector2 position);
    void SetScale(float ratio);
    void SetColor(const ::Color& color);
    ::Color GetColor(float alpha) const;

    // Switched on and floating.
    bool IsFloating() const;
    Vector2 GetPosition() const;
    const Text* GetText() const { return m_text; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    Vector2 m_basePosition;
    Vector2 m_baseScale{1.0f, 1.0f};
    float m_halfOffsetX = 0.0f;
    float m_offsetOnY = 0.0f;
    float m_offsetEndY = 0.0f;
    std::vector<Graphic*> m_graphics;
    Text* m_text = nullptr;
};

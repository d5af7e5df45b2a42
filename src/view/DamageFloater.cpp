#include "view/DamageFloater.h"

#include "engine/Graphic.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "view/EffectMath.h"

void DamageFloater::SetText(std::string_view text) {
    if (m_text) {
        m_text->text = text;
    }
}

void DamageFloater::StartFloating(Vector2 startPosition) {
    // Showing the object may run its creation step, so it comes before the set-up.
    Object().SetActive(true);
    SetEnabled(true);
    m_basePosition = startPosition;
    // The drift is looks only: drawn from the cosmetic stream.
    Random& random = Random::Cosmetic();
    m_halfOffsetX = random.Range(XMinMax.x, XMinMax.y) * 0.5f;
    m_offsetOnY = random.Range(YOnMinMax.x, YOnMinMax.y);
    m_offsetEndY = random.Range(YEndMinMax.x, YEndMinMax.y);
    Timing.Initialize();
    SetPosition(startPosition);
    SetScale(ScaleStart);
    SetColor(GetColor(AlphaStart));
}

void DamageFloater::StopFloating() {
    SetEnabled(false);
    Object().SetActive(false);
}

void DamageFloater::SetPosition(Vector2 position) {
    // Anchored offsets are canvas units in this scene layer, so moving the
    // centre by d moves the anchored position by d.
    Object().Rect().anchoredPosition += position - GetPosition();
}

Vector2 DamageFloater::GetPosition() const { return Object().WorldRect().Center(); }

void DamageFloater::SetScale(float ratio) { Object().Rect().localScale = m_baseScale * ratio; }

void DamageFloater::SetColor(const ::Color& color) {
    for (Graphic* graphic : m_graphics) {
        graphic->color = color;
    }
}

::Color DamageFloater::GetColor(float alpha) const { return Color.WithAlpha(alpha); }

bool DamageFloater::IsFloating() const { return IsEnabled() && Object().IsActiveSelf(); }

void DamageFloater::OnCreate() {
    m_basePosition = GetPosition();
    m_baseScale = Object().Rect().localScale;
    m_halfOffsetX = m_offsetOnY = m_offsetEndY = 0.0f;
    m_graphics.clear();
    Object().GetComponentsInChildren(m_graphics, true);
    SceneObject* textObject = Object().FindChild("Text");
    m_text = textObject ? textObject->GetComponent<Text>() : nullptr;
    if (AutoStart) {
        StartFloating(GetPosition());
    }
}

void DamageFloater::OnFixedUpdate() {
    Timing.Update(GetTime().fixedDeltaTime);
    const float r = Timing.GetRatio();
    const Vector2 onPosition = m_basePosition + Vector2{m_halfOffsetX, m_offsetOnY};
    Vector2 position;
    float scale = 0.0f;
    float alpha = 0.0f;
    if (!Timing.IsDown()) {
        position = EffectMath::Lerp(m_basePosition, onPosition, r);
        scale = EffectMath::Lerp(ScaleStart, ScaleOn, r);
        alpha = EffectMath::Lerp(AlphaStart, AlphaOn, r);
    } else {
        // r falls from 1 to 0 here.
        const Vector2 endPosition = m_basePosition + Vector2{2.0f * m_halfOffsetX, m_offsetOnY + m_offsetEndY};
        position = EffectMath::Lerp(endPosition, onPosition, r);
        scale = EffectMath::Lerp(ScaleEnd, ScaleOn, r);
        alpha = EffectMath::Lerp(AlphaEnd, AlphaOn, r);
    }
    SetPosition(position);
    SetScale(scale);
    SetColor(GetColor(alpha));
    if (Timing.IsFinished()) {
        StopFloating();
    }
}

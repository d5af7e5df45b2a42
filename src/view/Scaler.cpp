/*
 * Drives the object's scale from the timer's ratio, as a factor on the scale remembered at
 * creation, so repeated pops do not add up.
 */
#include "view/Scaler.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "view/EffectMath.h"

#include <algorithm>

void Scaler::StartUpdate() {
    SetEnabled(true);
    // On a hidden object the pop has no frames until OnEnable, when it is shown.
    SetFrameIdle(!Object().IsActiveInHierarchy());
    ScaleSetting.Initialize();
    SetScale(From);
}

void Scaler::SetScale(float ratio) { Object().Rect().localScale = m_baseScale * ratio; }

void Scaler::OnCreate() {
    Scale = std::max(0.0f, Scale);
    m_baseScale = Object().Rect().localScale;
    SetEnabled(AutoStart);
    ScaleSetting.Initialize();
}

void Scaler::OnUpdate() {
    ScaleSetting.Update(GetTime().deltaTime);
    const float r = ScaleSetting.GetRatio();
    // Both branches blend toward the peak: the falling ratio runs from 1 to 0, and past the end it
    // is 0, which leaves exactly To.
    const float factor = ScaleSetting.IsUp() ? EffectMath::Lerp(From, Scale, r) : EffectMath::Lerp(To, Scale, r);
    SetScale(factor);
    if (ScaleSetting.IsFinished()) {
        SetEnabled(false);
    }
}

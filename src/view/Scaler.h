#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "view/Updater.h"

// A scale pop: the object grows from From to Scale and settles at To, timed
// by ScaleSetting. Switched off between pops. A pop started on a hidden
// object waits, out of the frame loop, until the object is shown.
class Scaler : public Component {
public:
    // Off until a pop starts (or AutoStart switches it on at creation), so
    // that creating one has nothing to switch off.
    Scaler() { SetEnabled(false); }

    Updater ScaleSetting;
    float From = 1.0f;
    float Scale = 1.3f;  // the peak factor
    float To = 1.0f;
    bool AutoStart = false;

    void StartUpdate();
    // The remembered scale times `ratio`.
    void SetScale(float ratio);

protected:
    // A template tree taken again from its pool gets the prototype's values.
    bool ResetFrom(const Component& pristine) override { return ResetAs(*this, pristine); }
    void OnCreate() override;
    void OnEnable() override { SetFrameIdle(false); }
    void OnUpdate() override;

private:
    Vector2 m_baseScale{1.0f, 1.0f};
};

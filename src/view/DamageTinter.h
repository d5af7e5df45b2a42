#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

class Tinter;

// The hero's hit flash over the screen: one red pulse, stronger the lower the
// hero's health, or one blue pulse when only armour was lost. Drives the
// Tinter on its own object. With the reduced-motion setting it stays dark.
class DamageTinter : public Component {
public:
    Color DamageColor{1.0f, 0.0f, 0.0f, 1.0f};
    Color ArmorColor{0.0f, 0.0f, 1.0f, 1.0f};
    float DamageRatioThreshold = 0.5f;
    float AlphaMin = 0.0f;
    float AlphaMax = 0.1f;

    // hpRatio: health ÷ maximum health after the hit.
    void StartDamage(float hpRatio);
    void StartArmor();

protected:
    void OnCreate() override;

private:
    Tinter* m_tinter = nullptr;
};

#include "view/DamageTinter.h"

#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "engine/SceneObject.h"
#include "view/EffectMath.h"
#include "view/Tinter.h"

namespace {

// The player asked for no full-screen flashes.
bool ReducedMotion() {
    const Singleton* root = Singleton::Get();
    return root && root->Config && root->Config->ReducedMotion;
}

}  // namespace

void DamageTinter::StartDamage(float hpRatio) {
    if (!m_tinter || ReducedMotion()) {
        return;
    }
    // Above the threshold t is AlphaMin, which with the defaults leaves the flash invisible.
    const float t = hpRatio > DamageRatioThreshold ? AlphaMin : 1.0f - hpRatio;
    const float alpha = EffectMath::Lerp(AlphaMin, AlphaMax, t);
    m_tinter->MaxColor = DamageColor.WithAlpha(alpha);
    m_tinter->StartCount(1);
}

void DamageTinter::StartArmor() {
    if (!m_tinter || ReducedMotion()) {
        return;
    }
    m_tinter->MaxColor = ArmorColor;
    m_tinter->StartCount(1);
}

void DamageTinter::OnCreate() { m_tinter = Object().GetComponent<Tinter>(); }

/*
 * Blends numbers, positions and colours for the effects, holding the result at an end value when t
 * runs past it: Lerp(0, 10, 1.5) gives 10.
 */
#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"

#include <algorithm>

// Interpolation as the effects use it: t is clamped to 0..1.
struct EffectMath {
    static float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, Clamp01(t)); }
    // Alpha is blended along with the colour channels, and t is clamped once for all four.
    static Color Lerp(const Color& a, const Color& b, float t) {
        const float c = Clamp01(t);
        return {a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c, a.a + (b.a - a.a) * c};
    }
};

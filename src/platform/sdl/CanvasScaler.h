#pragma once

#include "engine/Vector2.h"

// Fits the reference canvas to a screen of any shape without cropping: on a
// screen taller than the reference the canvas keeps the reference width and
// grows in height (match width); on a wider one it keeps the reference height
// and grows in width (match height). The canvas always fills the screen.
class CanvasScaler {
public:
    static constexpr Vector2 kReferenceResolution{720.0f, 1280.0f};

    explicit CanvasScaler(Vector2 reference = kReferenceResolution) : m_reference(reference) {}

    Vector2 ReferenceResolution() const { return m_reference; }
    // 0 when the canvas matches the screen's width, 1 when it matches its height.
    float MatchFor(Vector2 screen) const;
    // The canvas size, in canvas units, for a screen of `screen` pixels.
    Vector2 CanvasSizeFor(Vector2 screen) const;

private:
    Vector2 m_reference;
};

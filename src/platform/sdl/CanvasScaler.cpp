/*
 * Picks the one axis whose scale fixes the canvas size.
 */
#include "platform/sdl/CanvasScaler.h"

float CanvasScaler::MatchFor(Vector2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return 0.0f;
    }
    return screen.y / screen.x < m_reference.y / m_reference.x ? 1.0f : 0.0f;
}

Vector2 CanvasScaler::CanvasSizeFor(Vector2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return m_reference;
    }
    // With a 720x1280 reference, 1080x2400 gives scale 1.5 and a 720x1600 canvas.
    const float scale = MatchFor(screen) > 0.5f ? screen.y / m_reference.y : screen.x / m_reference.x;
    return screen / scale;
}

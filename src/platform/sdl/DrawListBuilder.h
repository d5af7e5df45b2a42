#pragma once

#include "engine/Vector2.h"
#include "platform/sdl/DrawCommand.h"

#include <cstdint>
#include <vector>

class SceneObject;
class World;

// Walks the scene tree in drawing order (children after their parent, later
// children on top) and lists what is visible: active objects only, enabled
// graphics only, nothing fully transparent. Positions go from canvas units
// (y up) to output pixels (y down). A control that cannot be used is dimmed;
// a scroll view clips its content to its own rectangle.
class DrawListBuilder {
public:
    // The canvas of `world` is shown over `outputPixels`.
    void Build(const World& world, Vector2 outputPixels);

    const std::vector<DrawCommand>& Commands() const { return m_commands; }
    // A digest of the list: equal digests draw equal frames.
    std::uint64_t Digest() const;

private:
    struct Frame {
        ::Rect rect;
        Vector2 scale{1.0f, 1.0f};
        bool clipped = false;
        PixelRect clip;
        // Inside a control that cannot be used: its label and icons dim with it.
        bool dimmed = false;
    };

    void Visit(const SceneObject& object, const Frame& parent);
    PixelRect ToPixels(const ::Rect& rect) const;

    std::vector<DrawCommand> m_commands;
    float m_canvasHeight = 0.0f;
    Vector2 m_pixelsPerUnit{1.0f, 1.0f};
};

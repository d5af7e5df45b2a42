#pragma once

#include "platform/sdl/DrawCommand.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Decides, frame by frame, which draw commands come from a texture kept
// between frames (the still layer) and which are drawn anew over it. A
// command is kept when it was drawn unchanged in the last frames and no
// command drawn anew before it touches its pixels, so copying the layer and
// then drawing the others gives the same picture as drawing them all in
// order. The layer is redrawn from the settled commands (unchanged over the
// last two frames) when it stopped matching the frame or when more has
// settled than it holds; a frame in which nothing has settled is drawn whole.
class StillLayer {
public:
    // Plans the frame of `commands`; `bounds[i]` holds every pixel command i can touch.
    void Plan(const std::vector<DrawCommand>& commands, const std::vector<PixelRect>& bounds);

    // Whether this frame starts from the layer's texture.
    bool InUse() const { return m_inUse; }
    // Whether the layer's texture must first be redrawn from the kept commands:
    // whole, or only over RedrawAreas() (where kept commands came, went or changed).
    bool Redraw() const { return m_redraw; }
    bool RedrawWhole() const { return m_redrawWhole; }
    const std::vector<PixelRect>& RedrawAreas() const { return m_redrawAreas; }
    // Per command of the planned frame: drawn from the layer (1) or anew (0).
    const std::vector<char>& Kept() const { return m_kept; }
    std::size_t KeptCount() const { return m_layer.size(); }

    // The texture's pixels are lost (a new size, a reset render target): draw it again before use.
    void Forget();

private:
    // A command as it was drawn, owning the text and picture names it pointed to.
    struct Stored {
        DrawCommand command;
        std::string text;
        std::string spriteFile;
        Rect spriteRect;
        PixelRect bounds;
    };

    static Stored Store(const DrawCommand& command, const PixelRect& bounds);
    static bool SameDrawing(const Stored& stored, const DrawCommand& command);
    // Marks in `kept` the commands accepted by `accept` that nothing drawn anew before them overlaps.
    template <typename Accept>
    static void SelectUncovered(const std::vector<DrawCommand>& commands, const std::vector<PixelRect>& bounds,
                                Accept accept, std::vector<char>& kept);
    // Marks the layer's commands in `kept`; false when the layer no longer matches the frame.
    // Where the texture of `old` differs from one of `next`; whole when their common commands changed order.
    void FindRedrawAreas(const std::vector<Stored>& old, const std::vector<Stored>& next);
    bool MatchLayer(const std::vector<DrawCommand>& commands, const std::vector<PixelRect>& bounds,
                    std::vector<char>& kept) const;

    std::unordered_map<const void*, Stored> m_previous;
    std::unordered_set<const void*> m_previousUnchanged;
    std::vector<Stored> m_layer;
    std::vector<char> m_kept;
    bool m_inUse = false;
    bool m_redraw = false;
    bool m_redrawWhole = false;
    std::vector<PixelRect> m_redrawAreas;
};

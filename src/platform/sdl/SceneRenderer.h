#pragma once

#include "engine/Color.h"
#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/DrawnLabelCache.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SpriteTextureCache.h"
#include "platform/sdl/StillLayer.h"
#include "platform/sdl/TextTextureCache.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

// Draws a frame's draw list with an SDL renderer: plain boxes (rounded with
// smooth corners), pictures (simple, nine-sliced, filled from the left, kept
// in their aspect), texts in the game's font, each in its colour. The software
// renderer is fast only at one-to-one copies without tint, so colours are
// baked into textures and pictures and texts get textures at their drawn
// size. What stays still between frames is kept in a texture of the whole
// output (StillLayer), so a frame copies it and draws only what moves.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& fontFolder);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the target with the background colour and draws `commands` in order.
    void Draw(const std::vector<DrawCommand>& commands);
    // The kept texture lost its pixels (render targets were reset): the next frame draws it again.
    void ForgetStillLayer();

    Color background{0.08f, 0.07f, 0.07f, 1.0f};
    // Off: every frame is drawn whole (a reference for the kept layer, and its worst case).
    bool keepStillLayer = true;
    const TextTextureCache& Texts() const { return m_texts; }
    // Where the label `command` lands in output pixels (its text's own extent,
    // not its widget's box); none when it draws nothing.
    std::optional<PixelRect> LabelTarget(const DrawCommand& command);
    // How many lines the label `command` is drawn in (0 when it draws nothing).
    int LabelLines(const DrawCommand& command);
    // Where the label's visible pixels land: a wrapped text's texture is as
    // wide as its wrap, most of it clear. None when it draws nothing.
    std::optional<PixelRect> LabelInk(const DrawCommand& command);
    const SpriteTextureCache& Sprites() const { return m_sprites; }
    // Commands of the last frame that came from the kept texture, and how often it was drawn.
    std::size_t LastKeptCount() const { return m_lastKept; }
    std::uint64_t StillLayerRedraws() const { return m_layerRedraws; }
    // Whether the last frame stretched a picture that was resizing: the next
    // frame should be drawn, so it shows at its exact size once it is still.
    bool DrewStandIns() const { return m_drewStandIns; }

private:
    void Clear();
    // Brings the still layer's texture up to the kept commands of `commands`.
    void RedrawLayer(const std::vector<DrawCommand>& commands);
    // Whether drawing `command` filters (stretches) a texture, so clipping it changes its pixels.
    static bool IsStretched(const DrawCommand& command);
    void DrawCommands(const std::vector<DrawCommand>& commands, const std::vector<char>* kept, char which);
    void DrawOne(const DrawCommand& command);
    // The pixels `command` can touch, for telling what overlaps what.
    PixelRect Bounds(const DrawCommand& command);
    // The still layer's texture at the output's size; none when render targets are unavailable.
    SDL_Texture* LayerTexture();
    void SetClip(const DrawCommand& command);
    void DrawBox(const DrawCommand& command);
    // `rect` in `color`, blended when translucent.
    void Fill(const SDL_Rect& rect, Color color);
    // A plain opaque texture of `color`, for copying from.
    SDL_Texture* Solid(Color color);
    void DrawPicture(const DrawCommand& command);
    void DrawSliced(SDL_Texture* texture, int width, int height, const DrawCommand& command);
    void DrawLabel(const DrawCommand& command);
    const TextTextureCache::Entry* LabelTexture(const DrawCommand& command);
    // A disc of `radius` pixels in `color` with a smooth edge: its quarters are the corners of
    // rounded boxes. The colour is in its pixels, since tinting at each copy is slow in software.
    SDL_Texture* Disc(int radius, Color color);

    SDL_Renderer& m_renderer;
    FontCache m_fonts;
    TextTextureCache m_texts;
    DrawnLabelCache m_drawnLabels;
    SpriteTextureCache m_sprites;
    // A texture made by the renderer for drawing boxes, released when unused for a while.
    struct BoxTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsedFrame = 0;
    };
    std::map<std::pair<int, std::uint32_t>, BoxTexture> m_discs;
    std::map<std::uint32_t, BoxTexture> m_solids;
    std::uint64_t m_frame = 1;
    bool m_clipped = false;
    StillLayer m_still;
    SDL_Texture* m_layer = nullptr;
    int m_layerWidth = 0;
    int m_layerHeight = 0;
    Color m_layerBackground;
    bool m_layerUnavailable = false;
    std::size_t m_lastKept = 0;
    std::uint64_t m_layerRedraws = 0;
    std::vector<PixelRect> m_bounds;
    // The size of each picture in the last frame's list and in this one's: a
    // picture whose size changed is resizing, and is stretched meanwhile.
    std::unordered_map<const void*, std::pair<int, int>> m_pictureSizes;
    std::unordered_map<const void*, std::pair<int, int>> m_lastPictureSizes;
    bool m_drewStandIns = false;
    // While part of the layer is redrawn: the part, which every clip stays within.
    std::optional<PixelRect> m_area;
};

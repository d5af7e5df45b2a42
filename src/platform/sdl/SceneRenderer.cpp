/*
 * Draws a frame's command list through SDL and keeps what stands still in a layer texture, so that
 * only the rest is drawn anew. Draw measures every command, lets m_still split the list into kept
 * and other commands, refreshes the layer where needed, copies it to the output and draws the
 * others on top; without a layer it clears and draws everything. Each command passes through
 * DrawOne, which sets the clip before the box, picture or label is drawn from cached textures.
 * Planning and drawing must agree on where a command lands, so both use ClipPixels and
 * LabelTarget.
 */
#include "platform/sdl/SceneRenderer.h"

#include "platform/sdl/TextureEviction.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Out-of-range values are clamped and the rest rounded to nearest: 0.5 gives 127.5, hence 128.
// Opacity tests compare this result with 255, so an alpha of 0.999 counts as opaque.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// SDL keeps these factors on the texture until they are set again, and cached textures are shared,
// so they have to be set before each copy that depends on them.
void Tint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

// Frames a corner disc or plain texture of a colour no longer drawn is kept.
constexpr std::uint64_t kKeepBoxTextureFrames = 300;

// The side of the plain textures opaque boxes are copied from.
constexpr int kSolidSize = 256;

SDL_FRect ToSdl(const PixelRect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

// A scroll view's clip in whole pixels.
SDL_Rect ClipPixels(const PixelRect& clip) {
    // Bounds and SetClip both round here, so the planned bounds and the clip used in drawing
    // cannot drift apart.
    return {static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)), static_cast<int>(std::ceil(clip.w)),
            static_cast<int>(std::ceil(clip.h))};
}

// Labels are placed by the absolute scale, so a mirrored -1 counts as unscaled.
bool IsScaled(const DrawCommand& label) { return std::abs(label.scaleX) != 1.0f || std::abs(label.scaleY) != 1.0f; }

// Rectangles that merely share an edge do not overlap: 0..10 and 10..20 give false. An empty one
// overlaps nothing, which is how a fully clipped command drops out.
bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

// Shared edges count as inside, so a rectangle contains itself. The growing loop in RedrawLayer
// relies on this to stop.
bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Emptiness is not checked: an empty rectangle would still stretch the result towards its corner.
// The caller unites only rectangles that overlap, and those have an area.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// A rectangle with a negative size (a mirrored scale) drawn the normal way round.
PixelRect Normalised(PixelRect rect) {
    // For example x 100 with w -30 becomes x 70 with w 30, the same span of pixels.
    if (rect.w < 0) {
        rect.x += rect.w;
        rect.w = -rect.w;
    }
    if (rect.h < 0) {
        rect.y += rect.h;
        rect.h = -rect.h;
    }
    return rect;
}

}  // namespace

// m_texts is given m_fonts, so m_fonts must be declared before it in the class: members are built
// in declaration order, not in the order of this list.
SceneRenderer::SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& fontFolder)
    : m_renderer(renderer), m_fonts(fontFolder), m_texts(renderer, m_fonts), m_drawnLabels(renderer),
      m_sprites(renderer) {}

// Has to run while the renderer still exists, because SDL_DestroyRenderer frees the renderer's
// textures itself. Entries whose creation failed hold null, which SDL_DestroyTexture turns away.
SceneRenderer::~SceneRenderer() {
    SDL_DestroyTexture(m_layer);
    for (auto& [key, disc] : m_discs) {
        SDL_DestroyTexture(disc.texture);
    }
    for (auto& [key, solid] : m_solids) {
        SDL_DestroyTexture(solid.texture);
    }
}

void SceneRenderer::Draw(const std::vector<DrawCommand>& commands) {
    SDL_Texture* layer = keepStillLayer ? LayerTexture() : nullptr;
    // The old background is painted into the layer, so a new colour makes its whole content stale.
    // The colour is noted only while a layer exists, so a change made in between is still noticed
    // later.
    if (layer && !(background == m_layerBackground)) {
        m_still.Forget();
        m_layerBackground = background;
    }
    m_bounds.clear();
    // The sizes of the previous frame move over for comparison, and the older map is emptied for
    // this frame.
    m_lastPictureSizes.swap(m_pictureSizes);
    m_pictureSizes.clear();
    for (const DrawCommand& command : commands) {
        m_bounds.push_back(Bounds(command));
        // Every picture's size, drawn this frame or kept: whether one is resizing
        // must not depend on how the frame before was drawn.
        if (command.kind == DrawCommand::eKind::Picture && command.source) {
            // Rounds the size alone, not the edges as DrawPicture does. A picture 10.4 wide moving
            // from x 0 to 0.3 goes from 10 to 11 drawn pixels but stays 10 here, so mere movement
            // does not count as resizing.
            m_pictureSizes[command.source] = {static_cast<int>(std::lround(command.rect.w)),
                                              static_cast<int>(std::lround(command.rect.h))};
        }
    }
    // Needs the bounds of all commands, with m_bounds[i] belonging to commands[i].
    m_still.Plan(commands, m_bounds);
    m_lastKept = 0;
    m_drewStandIns = false;
    if (layer && m_still.InUse() && m_still.Redraw()) {
        if (SDL_SetRenderTarget(&m_renderer, layer) == 0) {
            RedrawLayer(commands);
            // Back to the output before the layer is copied, since a texture cannot be its own
            // render target and source.
            SDL_SetRenderTarget(&m_renderer, nullptr);
            ++m_layerRedraws;
        } else {
            // The texture could not be drawn in: this frame is drawn whole, the next redraws the layer whole.
            m_still.Forget();
            layer = nullptr;
        }
    }
    if (layer && m_still.InUse()) {
        // The layer stands in for clearing the output, so its copy must not be cut by a clip left
        // from earlier drawing.
        SDL_RenderSetClipRect(&m_renderer, nullptr);
        m_clipped = false;
        SDL_RenderCopy(&m_renderer, layer, nullptr, nullptr);
        // Whatever is not kept lands above everything kept, whatever its place in the list. The
        // picture is right only if no kept command overlaps an earlier one that is not kept.
        DrawCommands(commands, &m_still.Kept(), 0);
        m_lastKept = m_still.KeptCount();
    } else {
        Clear();
        DrawCommands(commands, nullptr, 0);
    }
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    m_clipped = false;
    m_texts.EndFrame();
    m_drawnLabels.EndFrame();
    m_sprites.EndFrame();
    // Must run before the counter moves on: textures used in this frame are stamped with the
    // present m_frame.
    DropUnusedTextures(m_discs, m_frame, kKeepBoxTextureFrames);
    DropUnusedTextures(m_solids, m_frame, kKeepBoxTextureFrames);
    ++m_frame;
}

// Expects the layer to be the render target already, and m_bounds and m_still to describe these
// same commands. Only kept commands are drawn; the others go straight to the output later.
void SceneRenderer::RedrawLayer(const std::vector<DrawCommand>& commands) {
    const std::vector<char>& kept = m_still.Kept();
    std::vector<SDL_Rect> areas;
    float areaPixels = 0.0f;
    // The area is a copy, so growing it leaves the planner's list alone. Each growth may reach a
    // stretched command already passed over, hence the repeated scan until nothing changes.
    for (PixelRect area : m_still.RedrawAreas()) {
        // Stretched copies are redrawn whole: clipping one would shift its filtering.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < commands.size(); ++i) {
                if (kept[i] && IsStretched(commands[i]) && Overlaps(area, m_bounds[i]) && !Contains(area, m_bounds[i])) {
                    area = Union(area, m_bounds[i]);
                    grew = true;
                }
            }
        }
        // Rounded outwards and cut to the layer: an area from -1 to 19.5 becomes 0 to 20.
        const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
        const int x1 = std::min(m_layerWidth, static_cast<int>(std::ceil(area.x + area.w)));
        const int y1 = std::min(m_layerHeight, static_cast<int>(std::ceil(area.y + area.h)));
        if (x1 > x0 && y1 > y0) {
            areas.push_back({x0, y0, x1 - x0, y1 - y0});
            // Areas that overlap are counted twice, so the sum can exceed the pixels really
            // covered and only tips the choice towards a whole redraw. A 720 x 1280 layer holds
            // 921600 pixels, so the switch comes past 460800.
            areaPixels += static_cast<float>((x1 - x0) * (y1 - y0));
        }
    }
    // Past half the output, one whole redraw is cheaper than many pieces.
    if (m_still.RedrawWhole() || areaPixels > 0.5f * static_cast<float>(m_layerWidth * m_layerHeight)) {
        Clear();
        DrawCommands(commands, &kept, 1);
        return;
    }
    // Each area anew: the background, then every kept command that reaches into it, in order.
    for (const SDL_Rect& area : areas) {
        const PixelRect areaRect{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                                 static_cast<float>(area.h)};
        // While this is set, SetClip narrows every command's own clip to the area, so the rest of
        // the layer keeps its content.
        m_area = areaRect;
        SDL_RenderSetClipRect(&m_renderer, &area);
        m_clipped = true;
        // Full alpha makes the fill replace the old pixels, as Clear does. A translucent
        // background would let the stale content show through.
        Fill(area, background.WithAlpha(1.0f));
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (kept[i] && Overlaps(areaRect, m_bounds[i])) {
                DrawOne(commands[i]);
            }
        }
    }
    // Left set, it would confine the commands drawn to the output afterwards to the last area.
    m_area.reset();
}

// Tells whether a command is copied with filtering, so that redrawing only a part of it could give
// slightly different pixels than drawing it whole.
bool SceneRenderer::IsStretched(const DrawCommand& command) {
    switch (command.kind) {
        case DrawCommand::eKind::Box: return false;
        // A label of a widget gets a texture at its drawn size.
        case DrawCommand::eKind::Label: return !command.source && IsScaled(command);
        case DrawCommand::eKind::Picture:
            // Vector pictures are rasterised at their drawn size; bitmaps, slices and fills are stretched.
            return command.imageType != Image::eType::Simple || command.sprite->file.extension() != ".svg";
    }
    // A kind not handled above counts as stretched, which costs a larger redraw rather than a
    // visible seam.
    return true;
}

// Drops only the record of what the layer shows; the texture itself stays and is reused.
void SceneRenderer::ForgetStillLayer() { m_still.Forget(); }

void SceneRenderer::Clear() {
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    m_clipped = false;
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&m_renderer, Channel(background.r), Channel(background.g), Channel(background.b), 255);
    SDL_RenderClear(&m_renderer);
    // Fill sets a colour but no blend mode, so translucent fills depend on blending being left on
    // here.
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
}

// With `kept` given, `which` 1 draws the commands that belong in the layer and 0 those drawn over
// it; without it everything is drawn. List order is preserved, as later commands cover earlier
// ones.
void SceneRenderer::DrawCommands(const std::vector<DrawCommand>& commands, const std::vector<char>* kept, char which) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!kept || (*kept)[i] == which) {
            DrawOne(commands[i]);
        }
    }
}

void SceneRenderer::DrawOne(const DrawCommand& command) {
    // SDL's clip outlives the command that set it, so it is settled anew for each one.
    SetClip(command);
    switch (command.kind) {
        case DrawCommand::eKind::Box: DrawBox(command); break;
        case DrawCommand::eKind::Picture: DrawPicture(command); break;
        case DrawCommand::eKind::Label: DrawLabel(command); break;
    }
}

// Returns the layer at the output's present size, making it again after a resize. A refusal by the
// renderer is remembered and not tried again, while an output without size only skips this frame.
SDL_Texture* SceneRenderer::LayerTexture() {
    if (m_layerUnavailable) {
        return nullptr;
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(&m_renderer, &width, &height);
    if (m_layer && width == m_layerWidth && height == m_layerHeight) {
        return m_layer;
    }
    if (m_layer) {
        SDL_DestroyTexture(m_layer);
        m_layer = nullptr;
    }
    // From here on there is either no texture or a new one with undefined content, so nothing
    // drawn earlier may be counted as present.
    m_still.Forget();
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    if (!SDL_RenderTargetSupported(&m_renderer) ||
        !(m_layer = SDL_CreateTexture(&m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height))) {
        // Every frame is then drawn whole.
        m_layerUnavailable = true;
        return nullptr;
    }
    // The layer covers the whole output, background included: a straight copy.
    SDL_SetTextureBlendMode(m_layer, SDL_BLENDMODE_NONE);
    m_layerWidth = width;
    m_layerHeight = height;
    return m_layer;
}

// Gives the pixels a command may touch, which decides what is redrawn and in which area. A label
// is measured by its rendered text, which may reach beyond its widget, so every label asks the
// text cache for its texture each frame, even one kept in the layer.
PixelRect SceneRenderer::Bounds(const DrawCommand& command) {
    PixelRect rect = Normalised(command.rect);
    if (command.kind == DrawCommand::eKind::Label) {
        rect = LabelTarget(command).value_or(PixelRect{});
    }
    // Whole pixels and one more on each side: drawing rounds to pixels and filters their edges.
    const float x0 = std::floor(rect.x) - 1.0f, y0 = std::floor(rect.y) - 1.0f;
    // For example x 10.3 with w 5.2 spans 10.3 to 15.5, which widens to 9 to 17, a width of 8.
    PixelRect touched{x0, y0, std::ceil(rect.x + rect.w) + 1.0f - x0, std::ceil(rect.y + rect.h) + 1.0f - y0};
    if (command.clipped) {
        // The clip as the drawing applies it.
        const SDL_Rect clip = ClipPixels(command.clip);
        const float cx0 = std::max(touched.x, static_cast<float>(clip.x));
        const float cy0 = std::max(touched.y, static_cast<float>(clip.y));
        const float cx1 = std::min(touched.x + touched.w, static_cast<float>(clip.x + clip.w));
        const float cy1 = std::min(touched.y + touched.h, static_cast<float>(clip.y + clip.h));
        // A command wholly outside its clip ends with zero width or height, and Overlaps then
        // never matches it.
        touched = {cx0, cy0, std::max(0.0f, cx1 - cx0), std::max(0.0f, cy1 - cy0)};
    }
    return touched;
}

// Combines the command's own clip with the area being redrawn, if there is one. m_clipped mirrors
// SDL's state, so a run of unclipped commands makes no clip calls; code that sets the clip
// directly must update it too.
void SceneRenderer::SetClip(const DrawCommand& command) {
    if (command.clipped || m_area) {
        SDL_Rect clip{};
        if (command.clipped) {
            clip = ClipPixels(command.clip);
        }
        if (m_area) {
            // Whole pixels already.
            const SDL_Rect area{static_cast<int>(m_area->x), static_cast<int>(m_area->y), static_cast<int>(m_area->w),
                                static_cast<int>(m_area->h)};
            // An unclipped command gets the area alone. RedrawLayer draws only commands whose
            // clipped bounds reach into the area, so there the two rectangles do meet.
            if (!command.clipped || !SDL_IntersectRect(&clip, &area, &clip)) {
                clip = area;
            }
        }
        SDL_RenderSetClipRect(&m_renderer, &clip);
        m_clipped = true;
    } else if (m_clipped) {
        SDL_RenderSetClipRect(&m_renderer, nullptr);
        m_clipped = false;
    }
}

// Returns a disc with its colour and opacity baked in, so corners are copied without tinting. A
// failed creation is stored as null and not repeated while the entry lasts; DrawBox then draws
// square corners.
SDL_Texture* SceneRenderer::Disc(int radius, Color color) {
    const Uint8 r = Channel(color.r), g = Channel(color.g), b = Channel(color.b), a = Channel(color.a);
    // One byte per channel, red highest: opaque red 255, green 128, blue 0 gives 0xFF8000FF.
    const auto key = std::make_pair(radius, (Uint32{r} << 24) | (Uint32{g} << 16) | (Uint32{b} << 8) | a);
    if (const auto it = m_discs.find(key); it != m_discs.end()) {
        it->second.lastUsedFrame = m_frame;
        return it->second.texture;
    }
    const int size = radius * 2;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    if (surface) {
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        // The pitch is in bytes and may include padding, so rows are stepped by it and not by the
        // width.
        const int pitch = surface->pitch / 4;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Coverage of the pixel by the disc, from the distance of its centre to the edge.
                const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
                // With radius 4, pixel (0,0) lies 4.95 from the centre and gets 0, pixel (1,0) at
                // 4.30 gets about 0.2, and pixel (0,3) at 3.54 gets about 0.96. This ramp one
                // pixel wide smooths the edge.
                const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                pixels[y * pitch + x] = SDL_MapRGBA(surface->format, r, g, b, Channel(coverage * color.a));
            }
        }
        texture = SDL_CreateTextureFromSurface(&m_renderer, surface);
        SDL_FreeSurface(surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    m_discs[key] = {texture, m_frame};
    return texture;
}

void SceneRenderer::DrawBox(const DrawCommand& command) {
    // Whole pixels, so the pieces of a rounded box meet without seams or overlaps.
    const PixelRect box = Normalised(command.rect);
    // The edges are rounded, not the size, so boxes sharing an edge still meet: x 10.4 with w 5.2
    // covers 10 to 16, and a neighbour starting at 15.6 starts at 16.
    const int x0 = static_cast<int>(std::lround(box.x)), y0 = static_cast<int>(std::lround(box.y));
    const int x1 = static_cast<int>(std::lround(box.x + box.w)), y1 = static_cast<int>(std::lround(box.y + box.h));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) {
        return;
    }
    const Color c = command.color;
    // Limited to half of each side so the corners cannot overlap: a 30 x 10 box with radius 8 gets
    // 5, and its middle strip has no height, which Fill skips.
    const int r = std::min({static_cast<int>(std::lround(command.cornerRadius)), w / 2, h / 2});
    SDL_Texture* disc = r >= 1 ? Disc(r, c) : nullptr;
    if (!disc) {
        Fill({x0, y0, w, h}, c);
        return;
    }
    // Four disc quarters for the corners and three strips between them, none overlapping,
    // so a translucent box is evenly translucent.
    const SDL_Rect quarters[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    const SDL_Rect corners[4] = {{x0, y0, r, r}, {x1 - r, y0, r, r}, {x0, y1 - r, r, r}, {x1 - r, y1 - r, r, r}};
    for (int i = 0; i < 4; ++i) {
        SDL_RenderCopy(&m_renderer, disc, &quarters[i], &corners[i]);
    }
    // For a 100 x 40 box with radius 8 the strips are 84 x 8, 100 x 24 and 84 x 8; with four 8 x 8
    // corners that makes exactly the 4000 pixels of the box.
    Fill({x0 + r, y0, w - 2 * r, r}, c);
    Fill({x0, y0 + r, w, h - 2 * r}, c);
    Fill({x0 + r, y1 - r, w - 2 * r, r}, c);
}

void SceneRenderer::Fill(const SDL_Rect& rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    if (Channel(color.a) == 255) {
        // Opaque: straight copies of a plain texture of the colour, many times cheaper in
        // software than the renderer's own fill.
        if (SDL_Texture* solid = Solid(color)) {
            // A 600 x 300 area takes six copies: columns of 256, 256 and 88 by rows of 256 and 44.
            // Source and target have the same size, so nothing is stretched.
            for (int y = rect.y; y < rect.y + rect.h; y += kSolidSize) {
                for (int x = rect.x; x < rect.x + rect.w; x += kSolidSize) {
                    const int w = std::min(kSolidSize, rect.x + rect.w - x), h = std::min(kSolidSize, rect.y + rect.h - y);
                    const SDL_Rect source{0, 0, w, h}, target{x, y, w, h};
                    SDL_RenderCopy(&m_renderer, solid, &source, &target);
                }
            }
            return;
        }
    }
    // Reached by translucent colours, and by opaque ones when no plain texture could be made.
    SDL_SetRenderDrawColor(&m_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRect(&m_renderer, &rect);
}

// Alpha is left out of the key and of the texture, so this serves opaque colours only. Null is
// stored on failure, and Fill then uses the renderer's own fill.
SDL_Texture* SceneRenderer::Solid(Color color) {
    const Uint8 r = Channel(color.r), g = Channel(color.g), b = Channel(color.b);
    const std::uint32_t key = (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    if (const auto it = m_solids.find(key); it != m_solids.end()) {
        it->second.lastUsedFrame = m_frame;
        return it->second.texture;
    }
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSolidSize, kSolidSize, 32, SDL_PIXELFORMAT_RGB888)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, r, g, b));
        texture = SDL_CreateTextureFromSurface(&m_renderer, surface);
        SDL_FreeSurface(surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        }
    }
    m_solids[key] = {texture, m_frame};
    return texture;
}

void SceneRenderer::DrawPicture(const DrawCommand& command) {
    const Sprite& sprite = *command.sprite;
    PixelRect rect = Normalised(command.rect);
    if (command.preserveAspect) {
        const auto [naturalWidth, naturalHeight] = m_sprites.NaturalSize(sprite.file);
        if (naturalWidth > 0 && naturalHeight > 0) {
            const float aspect = static_cast<float>(naturalWidth) / static_cast<float>(naturalHeight);
            // The largest size of the right shape that fits: a 200 x 100 picture in a 100 x 100
            // rectangle becomes 100 x 50, moved down by 25 to stay centred.
            const float width = std::min(rect.w, rect.h * aspect);
            const float height = width / aspect;
            rect = {rect.x + (rect.w - width) * 0.5f, rect.y + (rect.h - height) * 0.5f, width, height};
        }
    }
    // Whole pixels: a picture rasterised at its drawn size is then copied one to one,
    // far cheaper than a filtered stretch.
    const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
    const int width = static_cast<int>(std::lround(rect.x + rect.w)) - x0;
    const int height = static_cast<int>(std::lround(rect.y + rect.h)) - y0;
    if (width <= 0 || height <= 0) {
        return;
    }
    rect = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(width), static_cast<float>(height)};
    const SpriteTextureCache::Entry* entry = nullptr;
    if (command.source && command.imageType == Image::eType::Simple) {
        const auto last = m_lastPictureSizes.find(command.source);
        const auto now = m_pictureSizes.find(command.source);
        if (last != m_lastPictureSizes.end() && now != m_pictureSizes.end() && last->second != now->second) {
            entry = m_sprites.StandIn(sprite.file, width, height);
            m_drewStandIns = m_drewStandIns || entry;
        }
    }
    if (!entry) {
        entry = m_sprites.Get(sprite.file, width, height);
    }
    if (!entry) {
        return;
    }
    // The same texture may serve several commands with different colours, so tint and blend mode
    // are both set for each draw.
    Tint(entry->texture, command.color);
    // An opaque picture drawn without transparency replaces what is behind it: no blending needed.
    SDL_SetTextureBlendMode(entry->texture,
                            entry->opaque && Channel(command.color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The sprite's part of its texture (y up in the sprite, down in the texture).
    SDL_Rect source{static_cast<int>(sprite.rect.min.x * entry->width),
                    static_cast<int>((1.0f - sprite.rect.min.y - sprite.rect.size.y) * entry->height),
                    static_cast<int>(sprite.rect.size.x * entry->width),
                    static_cast<int>(sprite.rect.size.y * entry->height)};
    if (command.imageType == Image::eType::Sliced && command.border > 0.0f) {
        DrawSliced(entry->texture, source.w, source.h, command);
        return;
    }
    SDL_FRect target = ToSdl(rect);
    if (command.imageType == Image::eType::Filled) {
        // Source and target shrink by the same share from the right, so the picture is revealed
        // and not squeezed: at 0.25 a source 200 wide gives its left 50 pixels to the left quarter
        // of the target.
        source.w = static_cast<int>(std::lround(source.w * command.fillAmount));
        target.w *= command.fillAmount;
        if (source.w <= 0) {
            return;
        }
    }
    SDL_RenderCopyF(&m_renderer, entry->texture, &source, &target);
}

void SceneRenderer::DrawSliced(SDL_Texture* texture, int width, int height, const DrawCommand& command) {
    const PixelRect rect = Normalised(command.rect);
    // Corners keep `border` pixels on screen and in the texture; edges and centre stretch.
    const float b = std::min({command.border, rect.w * 0.5f, rect.h * 0.5f});
    const int sb = std::min({static_cast<int>(std::lround(b)), width / 2, height / 2});
    // Four cut positions per axis bound three columns and three rows; cell i runs from cut i to
    // cut i + 1.
    const int sx[4] = {0, sb, width - sb, width};
    const int sy[4] = {0, sb, height - sb, height};
    const float dx[4] = {rect.x, rect.x + b, rect.x + rect.w - b, rect.x + rect.w};
    const float dy[4] = {rect.y, rect.y + b, rect.y + rect.h - b, rect.y + rect.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect source{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect target{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (source.w > 0 && source.h > 0 && target.w > 0 && target.h > 0) {
                SDL_RenderCopyF(&m_renderer, texture, &source, &target);
            }
        }
    }
}

// Computes where a label's text lands in output pixels, or nothing when it cannot be drawn.
// Bounds, LabelInk and DrawLabel all use it.
std::optional<PixelRect> SceneRenderer::LabelTarget(const DrawCommand& command) {
    const PixelRect rect = Normalised(command.rect);
    const float scaleX = std::abs(command.scaleX), scaleY = std::abs(command.scaleY);
    // Has to come before LabelTexture, which divides the width by scaleX.
    if (scaleX <= 0.0f || scaleY <= 0.0f) {
        return std::nullopt;
    }
    const TextTextureCache::Entry* entry = LabelTexture(command);
    if (!entry) {
        return std::nullopt;
    }
    // A 40 x 20 text at scale 1.5 is 60 x 30; centred in a 100 x 50 rectangle it starts 20 pixels
    // in and 10 down. Text larger than its rectangle spills over evenly on the centred axis.
    const float width = entry->width * scaleX, height = entry->height * scaleY;
    float x = rect.x + (rect.w - width) * 0.5f;
    if (command.align == Text::eAlign::Left) {
        x = rect.x;
    } else if (command.align == Text::eAlign::Right) {
        x = rect.x + rect.w - width;
    }
    return PixelRect{x, rect.y + (rect.h - height) * 0.5f, width, height};
}

// Finds the box around the text's visible pixels by scanning its surface, then maps it through the
// label's target to the output. It reads every pixel of the surface on each call.
std::optional<PixelRect> SceneRenderer::LabelInk(const DrawCommand& command) {
    const auto target = LabelTarget(command);
    const TextTextureCache::Entry* entry = LabelTexture(command);
    SDL_Surface* surface = entry ? entry->surface.get() : nullptr;
    if (!target || !surface || surface->w <= 0 || surface->h <= 0 || SDL_LockSurface(surface) != 0) {
        return std::nullopt;
    }
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint32*>(surface->pixels) + y * (surface->pitch / 4);
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            if (a > 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    SDL_UnlockSurface(surface);
    // No pixel had any opacity, as with a text of spaces only.
    if (x1 < 0) {
        return std::nullopt;
    }
    const float sx = target->w / static_cast<float>(surface->w), sy = target->h / static_cast<float>(surface->h);
    // x1 and y1 are the last inked column and row, hence the +1: columns 3 to 12 at scale 2 start
    // 6 pixels in and are 20 wide.
    return PixelRect{target->x + x0 * sx, target->y + y0 * sy, (x1 + 1 - x0) * sx, (y1 + 1 - y0) * sy};
}

int SceneRenderer::LabelLines(const DrawCommand& command) {
    const TextTextureCache::Entry* entry = LabelTexture(command);
    TTF_Font* font = m_fonts.Get(command.fontPixels, command.bold);
    if (!entry || !font) {
        return 0;
    }
    // The first line is the font's height tall, every further one adds a line skip.
    const int skip = std::max(1, TTF_FontLineSkip(font));
    // Adding half a skip rounds to the nearest line: with font height 20 and skip 24, a 68 pixel
    // texture gives (48 + 12) / 24 = 2 further lines, 3 in all.
    return 1 + std::max(0, (entry->height - TTF_FontHeight(font) + skip / 2) / skip);
}

const TextTextureCache::Entry* SceneRenderer::LabelTexture(const DrawCommand& command) {
    const float scaleX = std::abs(command.scaleX);
    // Text is wrapped before it is scaled, so the width is divided by the scale: a 300 pixel
    // rectangle at scale 1.5 wraps at 200, which fills 300 once drawn.
    const int wrapPixels = static_cast<int>(Normalised(command.rect).w / scaleX);
    return m_texts.Get(command.text, command.fontPixels, command.bold, command.align, command.wrap, wrapPixels,
                       command.color);
}

void SceneRenderer::DrawLabel(const DrawCommand& command) {
    const auto target = LabelTarget(command);
    if (!target) {
        return;
    }
    const TextTextureCache::Entry* entry = LabelTexture(command);
    const int alpha = Channel(command.color.a);
    // Such textures are cached per widget, so a label without a source cannot have one and is
    // stretched or faded from the shared text texture below.
    if (command.source && (alpha < 255 || IsScaled(command))) {
        // A texture of its own at the drawn size and opacity, copied one to one.
        const int x0 = static_cast<int>(std::lround(target->x)), y0 = static_cast<int>(std::lround(target->y));
        const int width = static_cast<int>(std::lround(target->x + target->w)) - x0;
        const int height = static_cast<int>(std::lround(target->y + target->h)) - y0;
        if (SDL_Texture* drawn = m_drawnLabels.Get(command.source, *entry, width, height, alpha)) {
            const SDL_Rect rect{x0, y0, width, height};
            SDL_RenderCopy(&m_renderer, drawn, nullptr, &rect);
        }
        return;
    }
    // The colour is in the texture already.
    Tint(entry->texture, Color::White().WithAlpha(command.color.a));
    const SDL_FRect sdlTarget = ToSdl(*target);
    SDL_RenderCopyF(&m_renderer, entry->texture, nullptr, &sdlTarget);
}

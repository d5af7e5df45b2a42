#pragma once

#include "engine/Color.h"
#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SpriteTextureCache.h"
#include "platform/sdl/TextTextureCache.h"

#include <filesystem>
#include <map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// Draws a frame's draw list with an SDL renderer: plain boxes (rounded with
// smooth corners), pictures (simple, nine-sliced, filled from the left, kept
// in their aspect), texts in the game's font, each tinted by its colour.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& fontFolder);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the target with the background colour and draws `commands` in order.
    void Draw(const std::vector<DrawCommand>& commands);

    Color background{0.08f, 0.07f, 0.07f, 1.0f};
    const TextTextureCache& Texts() const { return m_texts; }
    const SpriteTextureCache& Sprites() const { return m_sprites; }

private:
    void SetClip(const DrawCommand& command);
    void DrawBox(const DrawCommand& command);
    void DrawPicture(const DrawCommand& command);
    void DrawSliced(SDL_Texture* texture, int width, int height, const DrawCommand& command);
    void DrawLabel(const DrawCommand& command);
    // A white disc of `radius` pixels with a smooth edge: its quarters are the corners of rounded boxes.
    SDL_Texture* Disc(int radius);

    SDL_Renderer& m_renderer;
    FontCache m_fonts;
    TextTextureCache m_texts;
    SpriteTextureCache m_sprites;
    std::map<int, SDL_Texture*> m_discs;
    bool m_clipped = false;
};

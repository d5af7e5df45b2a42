#pragma once

#include "engine/Color.h"
#include "engine/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class FontCache;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Text rendered once into textures of its colour and reused while it stays
// on screen; the drawing applies only the alpha, so a fade costs nothing (a
// tint at each copy is slow in software). Textures unused for a while are released.
class TextTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        // The rendered pixels, for textures made from them at other sizes and opacities.
        std::shared_ptr<SDL_Surface> surface;
        // Tells renderings apart, even one made where a released one was.
        std::uint64_t id = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    TextTextureCache(SDL_Renderer& renderer, FontCache& fonts) : m_renderer(renderer), m_fonts(fonts) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The texture of `text` in the colour of `color` (its alpha is left to the drawing); wrapped
    // lines break at `wrapPixels` (0: only at line breaks). None when the text cannot be drawn.
    const Entry* Get(std::string_view text, int pixels, bool bold, Text::eAlign align, bool wrap, int wrapPixels,
                     Color color);
    // Ends a frame: releases the textures not used for `keepFrames` frames.
    void EndFrame(std::uint64_t keepFrames = 300);

    std::size_t Size() const { return m_entries.size(); }
    // Texts rendered since the cache was made (a measure of cache misses).
    std::uint64_t RenderCount() const { return m_renders; }

private:
    SDL_Renderer& m_renderer;
    FontCache& m_fonts;
    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_frame = 1;
    std::uint64_t m_renders = 0;
};

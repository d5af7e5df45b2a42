/*
 * Renders text into textures through SDL_ttf and hands the same texture out again for the same
 * text, font size, weight, alignment, wrapping and colour. Get() builds a string key from these,
 * and on a miss renders, uploads and stores the result, including a failed one, so that it is not
 * tried again at each draw. EndFrame() has to close each frame to age the entries, and the
 * renderer must outlive the cache.
 */
#include "platform/sdl/TextTextureCache.h"

#include "platform/sdl/FontCache.h"
#include "platform/sdl/TextureEviction.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

std::string Key(std::string_view text, int pixels, bool bold, Text::eAlign align, bool wrap, int wrapPixels,
                SDL_Color colour) {
    // Bold 24 pixel text "Hi" in pure red, wrapped at 200, gives "24b", the alignment number, then
    // "w200c16711680|Hi". The text comes last, so digits or bars in it cannot be mistaken for a
    // setting.
    std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(static_cast<int>(align)) +
                      (wrap ? "w" + std::to_string(wrapPixels) : std::string("n")) + "c" +
                      std::to_string((colour.r << 16) | (colour.g << 8) | colour.b) + "|";
    key.append(text);
    return key;
}

int WrappedAlign(Text::eAlign align) {
    switch (align) {
        case Text::eAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case Text::eAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case Text::eAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextTextureCache::~TextTextureCache() {
    for (auto& [key, entry] : m_entries) {
        SDL_DestroyTexture(entry.texture);
    }
}

const TextTextureCache::Entry* TextTextureCache::Get(std::string_view text, int pixels, bool bold, Text::eAlign align,
                                                     bool wrap, int wrapPixels, Color color) {
    const bool multiLine = text.find('\n') != std::string_view::npos;
    // Wrapping only matters when the text can break; the key stays the same otherwise.
    const bool wrapped = wrap || multiLine;
    // Alpha is fixed at 255 and left out of the key, so a fade from 1 to 0 keeps hitting one
    // entry.
    const SDL_Color colour{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    std::string key = Key(text, pixels, bold, align, wrapped, wrap ? wrapPixels : 0, colour);
    if (const auto it = m_entries.find(key); it != m_entries.end()) {
        it->second.lastUsedFrame = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry entry;
    entry.lastUsedFrame = m_frame;
    if (TTF_Font* font = m_fonts.Get(pixels, bold)) {
        const std::string line(text);
        SDL_Surface* surface = nullptr;
        if (wrapped) {
            // The alignment is state of the font and outlasts this call, so it is set before each
            // wrapped rendering.
            TTF_SetFontWrappedAlign(font, WrappedAlign(align));
            surface = TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), colour,
                                                     wrap ? static_cast<Uint32>(std::max(1, wrapPixels)) : 0);
        } else {
            surface = TTF_RenderUTF8_Blended(font, line.c_str(), colour);
        }
        entry.id = ++m_renders;
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(&m_renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            // The entry copied into the map shares this surface, which is freed when its last
            // holder lets go, perhaps after the texture was released.
            entry.surface.reset(surface, SDL_FreeSurface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
        }
    }
    const auto [it, inserted] = m_entries.emplace(std::move(key), entry);
    return it->second.texture ? &it->second : nullptr;
}

void TextTextureCache::EndFrame(std::uint64_t keepFrames) {
    DropUnusedTextures(m_entries, m_frame, keepFrames);
    ++m_frame;
}

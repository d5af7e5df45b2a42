/*
 * Bakes each label's stretch and fade into a texture of its own, keyed by the label's address. Get
 * compares the text id, size and alpha with those of the last bake and calls Make when one
 * differs. EndFrame belongs after a frame's last Get, since it advances the frame number that Get
 * stamps on entries.
 */
#include "platform/sdl/DrawnLabelCache.h"

#include "platform/sdl/TextureEviction.h"

#include <SDL.h>

DrawnLabelCache::~DrawnLabelCache() {
    for (auto& [source, entry] : m_entries) {
        SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* DrawnLabelCache::Get(const void* source, const TextTextureCache::Entry& text, int width, int height,
                                  int alpha) {
    Entry& entry = m_entries[source];
    entry.lastUsedFrame = m_frame;
    if (entry.texture && entry.textId == text.id && entry.width == width && entry.height == height &&
        entry.alpha == alpha) {
        return entry.texture;
    }
    // The old texture is released before its pointer is overwritten; on a first request it is
    // null, which SDL turns down harmlessly.
    SDL_DestroyTexture(entry.texture);
    // A failed Make is stored as null, so the next Get tries again.
    entry = {Make(text, width, height, alpha), text.id, width, height, alpha, m_frame};
    return entry.texture;
}

SDL_Texture* DrawnLabelCache::Make(const TextTextureCache::Entry& text, int width, int height, int alpha) {
    if (!text.surface || width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!drawn) {
        return nullptr;
    }
    SDL_Surface* source = text.surface.get();
    // SDL_SoftStretch needs both surfaces in the same format.
    SDL_Surface* argb = source->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? source
                            : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = nullptr;
    // Nearest sampling, as the renderer's own stretch of a text does.
    if (argb && SDL_SoftStretch(argb, nullptr, drawn, nullptr) == 0) {
        if (alpha < 255) {
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch);
                for (int x = 0; x < width; ++x) {
                    // Adding 127 rounds to nearest: 3 * 128 + 127 = 511, and 511 / 255 gives 2.
                    const Uint32 a = ((row[x] >> 24) * static_cast<Uint32>(alpha) + 127) / 255;
                    row[x] = (row[x] & 0x00ffffffu) | (a << 24);
                }
            }
        }
        texture = SDL_CreateTextureFromSurface(&m_renderer, drawn);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Only a converted copy is freed; otherwise argb is the cached text's own surface.
    if (argb != source) {
        SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(drawn);
    return texture;
}

void DrawnLabelCache::EndFrame(std::uint64_t keepFrames) {
    DropUnusedTextures(m_entries, m_frame, keepFrames);
    ++m_frame;
}

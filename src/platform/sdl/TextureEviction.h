#pragma once

#include <SDL.h>

#include <cstdint>

// Destroys the textures of a cache's entries that were not drawn in the last
// `keepFrames` frames. Entries carry `texture` and `lastUsedFrame`.
template <typename EntryMap>
void DropUnusedTextures(EntryMap& entries, std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsedFrame > keepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

/*
 * Opens fonts on first request and owns them until destruction, which must come before TTF_Quit.
 */
#include "platform/sdl/FontCache.h"

#include "engine/Log.h"

#include <SDL_ttf.h>

FontCache::FontCache(std::filesystem::path folder) : m_folder(std::move(folder)) {}

FontCache::~FontCache() {
    for (auto& [key, font] : m_fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

TTF_Font* FontCache::Get(int pixels, bool bold) {
    const auto key = std::make_pair(pixels, bold);
    if (const auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    const std::filesystem::path file = m_folder / (bold ? kBoldFile : kRegularFile);
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixels);
    // The flag covers the whole cache, so one failure silences later ones of other sizes or
    // weights.
    if (!font && !m_reportedMissing) {
        m_reportedMissing = true;
        Log::Write("font " + file.string() + " cannot be opened: " + TTF_GetError());
    }
    // A null is stored too, so a failed open is not repeated.
    m_fonts[key] = font;
    return font;
}

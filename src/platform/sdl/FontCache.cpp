#include "platform/sdl/FontCache.h"

#include "engine/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/FileText.h"
#endif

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
#ifdef __EMSCRIPTEN__
    // A page's files live in JavaScript, where each of the seeks FreeType
    // makes for a glyph is a call out of the module: the fonts (cut down to
    // the game's characters) read their glyphs from memory instead.
    TTF_Font* font = nullptr;
    if (const std::string* bytes = FileBytes(bold)) {
        SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        font = source ? TTF_OpenFontRW(source, 1, pixels) : nullptr;
    }
#else
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixels);
#endif
    if (!font && !m_reportedMissing) {
        m_reportedMissing = true;
        Log::Write("font " + file.string() + " cannot be opened: " + TTF_GetError());
    }
    m_fonts[key] = font;
    return font;
}

#ifdef __EMSCRIPTEN__
const std::string* FontCache::FileBytes(bool bold) {
    std::optional<std::string>& bytes = bold ? m_boldBytes : m_regularBytes;
    if (!bytes) {
        const std::filesystem::path file = m_folder / (bold ? kBoldFile : kRegularFile);
        bytes = ReadFileText(file).value_or(std::string());
        if (bytes->empty()) {
            TTF_SetError("cannot read %s", file.string().c_str());
        }
    }
    return bytes->empty() ? nullptr : &*bytes;
}
#endif

#include "platform/sdl/SpriteTextureCache.h"

#include "engine/FileText.h"
#include "engine/Log.h"
#include "platform/sdl/TextureEviction.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace {

SDL_Surface* LoadSurface(const std::string& bytes, bool vector, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        return nullptr;
    }
    SDL_Surface* surface = vector && width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(source, width, height)
                                                              : IMG_Load_RW(source, 0);
    SDL_RWclose(source);
    return surface;
}

}  // namespace

SpriteTextureCache::~SpriteTextureCache() {
    for (auto& [key, entry] : m_entries) {
        SDL_DestroyTexture(entry.texture);
    }
}

bool SpriteTextureCache::IsVector(const std::filesystem::path& file) { return file.extension() == ".svg"; }

int SpriteTextureCache::RasterSize(int pixels) {
    // The exact drawn size, so the picture is copied one to one: a filtered
    // stretch costs far more than the rare extra rasterisation while a card pops.
    return std::max(1, pixels);
}

const std::string& SpriteTextureCache::FileBytes(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (const auto it = m_bytes.find(key); it != m_bytes.end()) {
        return it->second;
    }
    auto bytes = ReadFileText(file);
    if (!bytes) {
        Log::Write("picture " + key + " cannot be read");
    }
    return m_bytes[key] = bytes.value_or(std::string());
}

std::pair<int, int> SpriteTextureCache::NaturalSize(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (const auto it = m_naturalSizes.find(key); it != m_naturalSizes.end()) {
        return it->second;
    }
    std::pair<int, int> size{0, 0};
    const std::string& bytes = FileBytes(file);
    if (!bytes.empty()) {
        if (SDL_Surface* surface = LoadSurface(bytes, false, 0, 0)) {
            size = {surface->w, surface->h};
            SDL_FreeSurface(surface);
        }
    }
    return m_naturalSizes[key] = size;
}

const SpriteTextureCache::Entry* SpriteTextureCache::Get(const std::filesystem::path& file, int width, int height) {
    const bool vector = IsVector(file);
    const int rasterWidth = vector ? RasterSize(std::max(1, width)) : 0;
    const int rasterHeight = vector ? RasterSize(std::max(1, height)) : 0;
    auto key = std::make_tuple(file.string(), rasterWidth, rasterHeight);
    if (const auto it = m_entries.find(key); it != m_entries.end()) {
        it->second.lastUsedFrame = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry entry;
    entry.lastUsedFrame = m_frame;
    const std::string& bytes = FileBytes(file);
    if (!bytes.empty()) {
        ++m_loads;
        if (SDL_Surface* surface = LoadSurface(bytes, vector, rasterWidth, rasterHeight)) {
            entry.texture = SDL_CreateTextureFromSurface(&m_renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
        } else {
            Log::Write("picture " + file.string() + " cannot be decoded: " + IMG_GetError());
        }
    }
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    const auto [it, inserted] = m_entries.emplace(std::move(key), entry);
    return it->second.texture ? &it->second : nullptr;
}

void SpriteTextureCache::EndFrame(std::uint64_t keepFrames) {
    DropUnusedTextures(m_entries, m_frame, keepFrames);
    ++m_frame;
}

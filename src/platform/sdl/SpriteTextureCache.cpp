/*
 * Turns picture files into textures and keeps what each step yields: the file's bytes, its natural
 * size, and the finished texture by name and raster size. Get reads the bytes, decodes them,
 * stretches a vector picture to the exact size asked for, tests it for opacity and uploads it.
 * StandIn decodes nothing and offers the nearest size already made. Both stamp the entry they
 * return with m_frame, by which EndFrame judges what has gone unused, so EndFrame belongs after
 * the frame's lookups.
 */
#include "platform/sdl/SpriteTextureCache.h"

#include "engine/FileText.h"
#include "engine/Log.h"
#include "platform/sdl/TextureEviction.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace {

SDL_Surface* LoadSurface(const std::string& bytes, bool vector, int width, int height) {
    // Reads straight from `bytes` without a copy, so the string must outlive the decoding; the
    // source is closed before returning.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        return nullptr;
    }
    SDL_Surface* surface = vector && width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(source, width, height)
                                                              : IMG_Load_RW(source, 0);
    SDL_RWclose(source);
    return surface;
}

// `surface` stretched to exactly `width` x `height` (a vector picture is
// rasterised keeping its aspect), so each frame copies it one to one instead
// of filtering it again. Takes ownership of `surface`.
SDL_Surface* Stretched(SDL_Surface* surface, int width, int height) {
    // Bitmaps arrive with 0 x 0 and pass through unchanged. A vector picture twice as wide as
    // high, asked for at 80 x 80, is rasterised at 80 x 40 and stretched below.
    if (width <= 0 || height <= 0 || (surface->w == width && surface->h == height)) {
        return surface;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Both surfaces share one 32-bit format, which the stretch requires. If any step fails the
    // unstretched picture is returned, so it is still drawn; freeing a null surface does nothing.
    if (!argb || !stretched || SDL_SoftStretchLinear(argb, nullptr, stretched, nullptr) != 0) {
        SDL_FreeSurface(argb);
        SDL_FreeSurface(stretched);
        return surface;
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(surface);
    return stretched;
}

// Whether no pixel of `surface` lets anything behind it show through.
bool IsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) {
        return true;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        // Unknown counts as not opaque: blending costs time, but dropping alpha that is there
        // would change the picture.
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        // Rows are found by the pitch in bytes, since a row may be padded beyond its width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // Alpha is the top byte of ARGB8888: 0x80ff0000 gives 0x80, and that one pixel settles
            // the answer.
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
        }
    }
    SDL_FreeSurface(argb);
    return opaque;
}

// A texture of `surface`; an opaque picture is stored without alpha, in the
// output's own layout, so an untinted copy of it is a straight copy of rows.
SDL_Texture* CreateTexture(SDL_Renderer& renderer, SDL_Surface* surface, bool opaque) {
    if (!opaque) {
        return SDL_CreateTextureFromSurface(&renderer, surface);
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
    // Without the converted copy the surface itself is uploaded, which costs speed, not the
    // picture.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer, rgb ? rgb : surface);
    SDL_FreeSurface(rgb);
    return texture;
}

}  // namespace

SpriteTextureCache::~SpriteTextureCache() {
    // The textures belong to the cache and are destroyed through their renderer, so the cache must
    // go before the renderer does.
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
    // An unreadable file is kept as an empty string, so it is read and logged once; callers take
    // empty to mean there is no picture.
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
        // Decoded without a target size, so a vector picture also reports its own dimensions. A
        // file that fails gives 0 x 0, which is remembered as well.
        if (SDL_Surface* surface = LoadSurface(bytes, false, 0, 0)) {
            size = {surface->w, surface->h};
            SDL_FreeSurface(surface);
        }
    }
    return m_naturalSizes[key] = size;
}

const SpriteTextureCache::Entry* SpriteTextureCache::Get(const std::filesystem::path& file, int width, int height) {
    const bool vector = IsVector(file);
    // A bitmap is keyed with 0 x 0 and has one entry whatever size is asked for; a vector picture
    // has one for each size, so 40 x 60 and 41 x 60 are two entries.
    const int rasterWidth = vector ? RasterSize(std::max(1, width)) : 0;
    const int rasterHeight = vector ? RasterSize(std::max(1, height)) : 0;
    auto key = std::make_tuple(file.string(), rasterWidth, rasterHeight);
    if (const auto it = m_entries.find(key); it != m_entries.end()) {
        it->second.lastUsedFrame = m_frame;
        // An entry without a texture is a load that failed earlier: the caller gets null and
        // nothing is decoded again.
        return it->second.texture ? &it->second : nullptr;
    }
    Entry entry;
    entry.lastUsedFrame = m_frame;
    const std::string& bytes = FileBytes(file);
    if (!bytes.empty()) {
        // Counts attempts to decode, including those that fail.
        ++m_loads;
        if (SDL_Surface* surface = LoadSurface(bytes, vector, rasterWidth, rasterHeight)) {
            surface = Stretched(surface, rasterWidth, rasterHeight);
            entry.opaque = IsOpaque(surface);
            entry.texture = CreateTexture(m_renderer, surface, entry.opaque);
            // The surface's real size, which differs from the one asked for when the picture is a
            // bitmap or its stretch failed.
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
    // Stored even without a texture, so that the next call finds the failure.
    const auto [it, inserted] = m_entries.emplace(std::move(key), entry);
    return it->second.texture ? &it->second : nullptr;
}

const SpriteTextureCache::Entry* SpriteTextureCache::StandIn(const std::filesystem::path& file, int width, int height) {
    if (!IsVector(file)) {
        return nullptr;
    }
    const std::string name = file.string();
    const int rasterWidth = RasterSize(std::max(1, width)), rasterHeight = RasterSize(std::max(1, height));
    Entry* best = nullptr;
    int bestDistance = 0;
    // Keys sort by name, then width, then height, and raster sizes are at least 1, so starting at
    // (name, 0, 0) meets all sizes of this picture in one run.
    for (auto it = m_entries.lower_bound(std::make_tuple(name, 0, 0));
         it != m_entries.end() && std::get<0>(it->first) == name; ++it) {
        if (std::get<1>(it->first) == rasterWidth && std::get<2>(it->first) == rasterHeight) {
            // The exact size has been tried already, so there is nothing to stand in for and Get
            // answers without decoding.
            return nullptr;
        }
        // Distance is the sum of both differences: for 50 x 50, a 48 x 51 entry (3) beats a 40 x
        // 40 one (20). On a tie the first found stays.
        const int distance = std::abs(std::get<1>(it->first) - rasterWidth) + std::abs(std::get<2>(it->first) - rasterHeight);
        if (it->second.texture && (!best || distance < bestDistance)) {
            best = &it->second;
            bestDistance = distance;
        }
    }
    if (best) {
        best->lastUsedFrame = m_frame;
    }
    return best;
}

void SpriteTextureCache::EndFrame(std::uint64_t keepFrames) {
    // Runs before the counter moves on, so entries used in this frame carry the very number they
    // are compared with.
    DropUnusedTextures(m_entries, m_frame, keepFrames);
    ++m_frame;
}

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

// Textures of picture files. Vector pictures (SVG) are rasterised at the
// size they are drawn and cached per size;
// bitmaps (PNG) load once. Pictures without any transparent pixel get a
// texture without alpha, which the renderer can copy without blending.
// Textures unused for a while are released.
class SpriteTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Every pixel fully covers what is behind it: drawn untinted, it is a plain copy.
        bool opaque = false;
        std::uint64_t lastUsedFrame = 0;
    };

    explicit SpriteTextureCache(SDL_Renderer& renderer) : m_renderer(renderer) {}
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // The picture's own size in its file's units (an SVG's view size); 0 x 0 when it cannot be read.
    std::pair<int, int> NaturalSize(const std::filesystem::path& file);
    // A texture of `file` for drawing at `width` x `height` pixels; none when it cannot be read.
    const Entry* Get(const std::filesystem::path& file, int width, int height);
    // While a vector picture changes size from frame to frame (a card pops or
    // turns), rasterising each size costs far more than stretching one made
    // already: the cached texture of `file` closest to `width` x `height`, none
    // when the exact size is cached (Get copies it one to one) or no size is.
    const Entry* StandIn(const std::filesystem::path& file, int width, int height);
    void EndFrame(std::uint64_t keepFrames = 600);

    std::size_t Size() const { return m_entries.size(); }
    // Rasterisations and loads since the cache was made (a measure of cache misses).
    std::uint64_t LoadCount() const { return m_loads; }

    // The size a vector picture is rasterised at to be drawn at `pixels`.
    static int RasterSize(int pixels);

private:
    static bool IsVector(const std::filesystem::path& file);
    const std::string& FileBytes(const std::filesystem::path& file);

    SDL_Renderer& m_renderer;
    std::map<std::tuple<std::string, int, int>, Entry> m_entries;
    std::map<std::string, std::string> m_bytes;
    std::map<std::string, std::pair<int, int>> m_naturalSizes;
    std::uint64_t m_frame = 1;
    std::uint64_t m_loads = 0;
};

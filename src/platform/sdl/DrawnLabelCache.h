#pragma once

#include "platform/sdl/TextTextureCache.h"

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

// One texture per label, made from its rendered text at the exact size and
// opacity it is drawn at, so drawing it is a plain one-to-one copy: in
// software a stretched or faded copy costs several times as much as making
// this texture anew when a floating number grows or fades. Labels not drawn
// for a while lose theirs.
class DrawnLabelCache {
public:
    explicit DrawnLabelCache(SDL_Renderer& renderer) : m_renderer(renderer) {}
    ~DrawnLabelCache();
    DrawnLabelCache(const DrawnLabelCache&) = delete;
    DrawnLabelCache& operator=(const DrawnLabelCache&) = delete;

    // The texture of label `source` showing `text` at `width` x `height` pixels with its
    // alpha times `alpha` (0..255); none when it cannot be made.
    SDL_Texture* Get(const void* source, const TextTextureCache::Entry& text, int width, int height, int alpha);
    void EndFrame(std::uint64_t keepFrames = 300);

    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t textId = 0;
        int width = 0;
        int height = 0;
        int alpha = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    SDL_Texture* Make(const TextTextureCache::Entry& text, int width, int height, int alpha);

    SDL_Renderer& m_renderer;
    std::unordered_map<const void*, Entry> m_entries;
    std::uint64_t m_frame = 1;
};

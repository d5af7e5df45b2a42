/*
 * Maps resource paths to files under a root folder and keeps the sprites, clips and templates it
 * hands out in maps by path. Text is read again on each load and comes from the main root alone,
 * while pictures and clips also fall back to the search roots in the order they were added.
 */
#include "engine/ResourceStore.h"

#include "engine/FileText.h"

ResourceStore::ResourceStore(std::filesystem::path root) : m_root(std::move(root)) {}

std::filesystem::path ResourceStore::DefaultRoot() { return TAPCRAWL_ASSETS_DIR; }

std::filesystem::path ResourceStore::TextFile(std::string_view path) const {
    return m_root / (std::string(path) + ".json");
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) const { return ReadFileText(TextFile(path)); }

// Extensions are tried in the given order within one root before the next root, so a .png in the
// main root wins over a .svg in a search root. Any ".." is refused, even inside a name such as
// "a..b".
std::optional<std::filesystem::path> ResourceStore::Resolve(std::string_view path,
                                                            std::initializer_list<std::string_view> extensions) const {
    // Resource paths are relative and stay inside the root.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto find = [&](const std::filesystem::path& root) -> std::optional<std::filesystem::path> {
        for (std::string_view extension : extensions) {
            std::filesystem::path file = root / (std::string(path) + std::string(extension));
            // With an error code, a failed file check counts as not found instead of throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                return file;
            }
        }
        return std::nullopt;
    };
    if (auto file = find(m_root)) {
        return file;
    }
    for (const auto& root : m_searchRoots) {
        if (auto file = find(root)) {
            return file;
        }
    }
    return std::nullopt;
}

SpriteRef ResourceStore::LoadSprite(std::string_view path) {
    if (const auto it = m_sprites.find(path); it != m_sprites.end()) {
        return it->second;
    }
    SpriteRef sprite;
    if (auto file = Resolve(path, {".svg", ".png"})) {
        auto loaded = std::make_shared<Sprite>();
        loaded->path = std::string(path);
        loaded->file = std::move(*file);
        sprite = std::move(loaded);
    }
    // Misses are stored too, as a null sprite: a file or search root added later is not noticed
    // for this path.
    m_sprites.emplace(std::string(path), sprite);
    return sprite;
}

AudioClipRef ResourceStore::LoadAudioClip(std::string_view path) {
    if (const auto it = m_clips.find(path); it != m_clips.end()) {
        return it->second;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    if (auto file = Resolve(path, {".ogg", ".wav"})) {
        clip->file = std::move(*file);
    }
    // Clips without a file are cached as well, so repeated requests share one object.
    m_clips.emplace(std::string(path), clip);
    return clip;
}

void ResourceStore::RegisterTemplate(std::string path, TemplateBuilder builder) {
    // Registering a path again replaces its builder.
    m_templates[std::move(path)] = std::move(builder);
}

// The pointer refers into the map, so it stays valid when other templates are added.
const ResourceStore::TemplateBuilder* ResourceStore::FindTemplate(std::string_view path) const {
    const auto it = m_templates.find(path);
    return it == m_templates.end() ? nullptr : &it->second;
}

#pragma once

#include "engine/AudioClip.h"
#include "engine/Sprite.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SceneObject;

// Loads resources by path from a root folder: text assets ("Json/Heroes" is
// <root>/Json/Heroes.json), pictures ("Sprites/Monsters/Rat" is
// <root>/Sprites/Monsters/Rat.svg or .png), sound clips ("Sounds/Click" is
// <root>/Sounds/Click.ogg or .wav), and object templates registered in code.
class ResourceStore {
public:
    using TemplateBuilder = std::function<void(SceneObject&)>;

    explicit ResourceStore(std::filesystem::path root);

    // The shipped assets folder of this build.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return m_root; }
    // A further folder searched for pictures and clips the root does not
    // have (files the build generates, such as the sounds).
    void AddSearchRoot(std::filesystem::path root) { m_searchRoots.push_back(std::move(root)); }

    // The text of a text asset, or none when it does not exist or cannot be read.
    std::optional<std::string> LoadText(std::string_view path) const;
    // The file a text asset path names (whether or not it exists).
    std::filesystem::path TextFile(std::string_view path) const;

    // The picture at `path`, or none when no file resolves. Results are cached.
    SpriteRef LoadSprite(std::string_view path);
    // A clip for `path`; its file is empty when none resolves (the sink still
    // sees the clip's name, and a real player stays silent).
    AudioClipRef LoadAudioClip(std::string_view path);

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    const TemplateBuilder* FindTemplate(std::string_view path) const;

private:
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions) const;

    std::filesystem::path m_root;
    std::vector<std::filesystem::path> m_searchRoots;
    std::map<std::string, SpriteRef, std::less<>> m_sprites;
    std::map<std::string, AudioClipRef, std::less<>> m_clips;
    std::map<std::string, TemplateBuilder, std::less<>> m_templates;
};

#include "core/CoreTemplates.h"

#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/PlayerAsset.h"
#include "core/Singleton.h"
#include "core/Sound.h"
#include "data/DataLoader.h"
#include "engine/ResourceStore.h"
#include "engine/SceneObject.h"
#include "online/Analytics.h"
#include "online/CloudAPI.h"
#include "online/CloudQueue.h"
#include "online/PlayGame.h"
#include "ui/KeyEventDispatcher.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, AudioClipRef Sound::*>, 20> kClips{{
    {"Sounds/BGM", &Sound::BGM},
    {"Sounds/Attack", &Sound::Attack},
    {"Sounds/Boss", &Sound::Boss},
    {"Sounds/Click", &Sound::Click},
    {"Sounds/Coin", &Sound::Coin},
    {"Sounds/Dash", &Sound::Dash},
    {"Sounds/Dead", &Sound::Dead},
    {"Sounds/Door", &Sound::Door},
    {"Sounds/Eat", &Sound::Eat},
    {"Sounds/Equip", &Sound::Equip},
    {"Sounds/Heal", &Sound::Heal},
    {"Sounds/Inventory", &Sound::Inventory},
    {"Sounds/Miss", &Sound::Miss},
    {"Sounds/Move", &Sound::Move},
    {"Sounds/Poison", &Sound::Poison},
    {"Sounds/Positive", &Sound::Positive},
    {"Sounds/ShieldBlock", &Sound::ShieldBlock},
    {"Sounds/Throw", &Sound::Throw},
    {"Sounds/Up1", &Sound::Up1},
    {"Sounds/Win", &Sound::Win},
}};
constexpr const char* kBossSpawnImage = "Sprites/UI/BossSpawn";

// Builds the persistent root on one store. The clips and the picture are
// looked up in the store at the first build only: the store hands out the
// same ones for a path every time, and the sessions of a batch share a store.
class SingletonBuilder {
public:
    explicit SingletonBuilder(ResourceStore& resources)
        : m_resources(&resources), m_media(std::make_shared<Media>()) {}

    void operator()(SceneObject& root) const {
        if (!m_media->loaded) {
            for (std::size_t i = 0; i < kClips.size(); ++i) {
                m_media->clips[i] = m_resources->LoadAudioClip(kClips[i].first);
            }
            m_media->bossSpawn = m_resources->LoadSprite(kBossSpawnImage);
            m_media->loaded = true;
        }
        root.AddComponent<Singleton>();
        root.AddComponent<GlobalConfig>();
        root.AddComponent<KeyEventDispatcher>();
        root.AddComponent<CloudAPI>();
        root.AddComponent<CloudQueue>();
        root.AddComponent<PlayGame>();
        root.AddComponent<Analytics>();
        root.AddComponent<DataLoader>();

        auto& sound = root.AddComponent<Sound>();
        for (std::size_t i = 0; i < kClips.size(); ++i) {
            sound.*kClips[i].second = m_media->clips[i];
        }

        auto& game = root.AddComponent<GameInstance>();
        game.BossSpawnImage = m_media->bossSpawn;
        root.AddComponent<PlayerAsset>();
    }

private:
    struct Media {
        bool loaded = false;
        std::array<AudioClipRef, kClips.size()> clips;
        SpriteRef bossSpawn;
    };

    ResourceStore* m_resources;
    // Shared by the copies the store's template list keeps.
    std::shared_ptr<Media> m_media;
};

}  // namespace

void CoreTemplates::Register(ResourceStore& resources) {
    // A store that builds the root from here already keeps its builder, with the clips it found.
    if (const ResourceStore::TemplateBuilder* builder = resources.FindTemplate(Singleton::kTemplatePath);
        builder && builder->target<SingletonBuilder>()) {
        return;
    }
    resources.RegisterTemplate(Singleton::kTemplatePath, SingletonBuilder(resources));
}

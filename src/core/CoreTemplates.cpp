/*
 * Gives the resource store a builder for the root object that carries the game-wide components.
 * Register itself creates none of them: the components are added, and the clips and the picture
 * loaded, when the builder runs on a new root.
 */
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
#include <utility>

namespace {

// Pairs each resource path with the Sound member that receives the clip, so a new clip needs a row
// here and not another line in the builder. The size must match the rows: extra rows do not
// compile, and missing ones would leave null paths and null member pointers for the loop to use.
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

}  // namespace

void CoreTemplates::Register(ResourceStore& resources) {
    // The store keeps every clip and picture by path, so each root built on it
    // (the sessions of a batch share a store) gets the same ones; registering
    // again only puts an identical builder in place of the first.
    resources.RegisterTemplate(Singleton::kTemplatePath, [&resources](SceneObject& root) {
        // The builder holds the store by reference, so it may only run while that store exists.
        root.AddComponent<Singleton>();
        root.AddComponent<GlobalConfig>();
        root.AddComponent<KeyEventDispatcher>();
        root.AddComponent<CloudAPI>();
        root.AddComponent<CloudQueue>();
        root.AddComponent<PlayGame>();
        root.AddComponent<Analytics>();
        root.AddComponent<DataLoader>();

        auto& sound = root.AddComponent<Sound>();
        for (const auto& [path, member] : kClips) {
            // The member pointer picks the field to fill: the first row loads "Sounds/BGM" into
            // sound.BGM.
            sound.*member = resources.LoadAudioClip(path);
        }

        auto& game = root.AddComponent<GameInstance>();
        game.BossSpawnImage = resources.LoadSprite(kBossSpawnImage);
        root.AddComponent<PlayerAsset>();
    });
}

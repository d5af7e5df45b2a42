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

namespace {

void BuildSingleton(ResourceStore& resources, SceneObject& root) {
    root.AddComponent<Singleton>();
    root.AddComponent<GlobalConfig>();
    root.AddComponent<KeyEventDispatcher>();
    root.AddComponent<CloudAPI>();
    root.AddComponent<CloudQueue>();
    root.AddComponent<PlayGame>();
    root.AddComponent<Analytics>();
    root.AddComponent<DataLoader>();

    auto& sound = root.AddComponent<Sound>();
    const auto clip = [&resources](const char* name) { return resources.LoadAudioClip(std::string("Sounds/") + name); };
    sound.BGM = clip("BGM");
    sound.Attack = clip("Attack");
    sound.Boss = clip("Boss");
    sound.Click = clip("Click");
    sound.Coin = clip("Coin");
    sound.Dash = clip("Dash");
    sound.Dead = clip("Dead");
    sound.Door = clip("Door");
    sound.Eat = clip("Eat");
    sound.Equip = clip("Equip");
    sound.Heal = clip("Heal");
    sound.Inventory = clip("Inventory");
    sound.Miss = clip("Miss");
    sound.Move = clip("Move");
    sound.Poison = clip("Poison");
    sound.Positive = clip("Positive");
    sound.ShieldBlock = clip("ShieldBlock");
    sound.Throw = clip("Throw");
    sound.Up1 = clip("Up1");
    sound.Win = clip("Win");

    auto& game = root.AddComponent<GameInstance>();
    game.BossSpawnImage = resources.LoadSprite("Sprites/UI/BossSpawn");
    root.AddComponent<PlayerAsset>();
}

}  // namespace

void CoreTemplates::Register(ResourceStore& resources) {
    resources.RegisterTemplate(Singleton::kTemplatePath,
                               [&resources](SceneObject& root) { BuildSingleton(resources, root); });
}

/*
 * Ties each screen name to the layout that builds it. Register passes the screens through Add,
 * which stores the layout as a template and makes the scene's loader instantiate that template.
 * The rows and entries that screens create on demand are registered as templates alone, and the
 * online status becomes a world service.
 */
#include "scenes/GameScenes.h"

#include "engine/World.h"
#include "scenes/CloudOnlineStatus.h"
#include "scenes/ConfigSceneLayout.h"
#include "scenes/HistorySceneLayout.h"
#include "scenes/MainSceneLayout.h"
#include "scenes/MenuSceneLayout.h"
#include "scenes/PrepareSceneLayout.h"
#include "scenes/ScoreListItem.h"
#include "scenes/ScoreSceneLayout.h"
#include "scenes/SplashSceneLayout.h"

void GameScenes::Register(World& world) {
    Add(world, Splash, SplashSceneLayout::Build);
    Add(world, Score, ScoreSceneLayout::Build);
    world.Resources().RegisterTemplate(ScoreListItem::kTemplate, ScoreSceneLayout::BuildRow);
    world.RegisterService<IOnlineStatus>(CloudOnlineStatus::Instance());
    Add(world, Menu, MenuSceneLayout::Build);
    Add(world, Prepare, PrepareSceneLayout::Build);
    Add(world, Config, ConfigSceneLayout::Build);
    Add(world, Main, MainSceneLayout::Build);
    Add(world, History, HistorySceneLayout::Build);
    // A template without a scene: HistoryScene instantiates it once per run in its list.
    world.Resources().RegisterTemplate(HistorySceneLayout::kRowTemplate, HistorySceneLayout::BuildRow);
    world.Resources().RegisterTemplate(PrepareSceneLayout::kEntryTemplate, PrepareSceneLayout::BuildEntry);
}

void GameScenes::Add(World& world, const std::string& name, ResourceStore::TemplateBuilder layout) {
    const std::string path = TemplatePath(name);
    world.Resources().RegisterTemplate(path, std::move(layout));
    // The lambda keeps its own copy of the path because it runs after Add has returned. For
    // "MenuScene" the path is "Scenes/MenuScene".
    world.RegisterScene(name, [path](World& w) { w.Instantiate(path); });
}

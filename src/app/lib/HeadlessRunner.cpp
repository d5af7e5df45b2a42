#include "app/lib/HeadlessRunner.h"

#include "app/lib/AppOptions.h"
#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

int HeadlessRunner::Run(const AppOptions& options) {
    Random::SeedProcess(options.seed);
    ResourceStore resources(options.contentDir.empty() ? ResourceStore::DefaultRoot() : options.contentDir);
    CoreTemplates::Register(resources);

    HeadlessPlatform platform;
    const auto dataDir = options.dataDir.empty() ? KeyValueStore::DefaultDataDir() : options.dataDir;
    platform.OpenPrefs(dataDir / KeyValueStore::kFileName);

    World world(platform, resources);
    Singleton::Init();
    // Without the hosted services the start-up is done within Init; one frame
    // lets the root finish its first activation.
    platform.StepFrames(world, options.frames.value_or(1));
    const Singleton* root = Singleton::Get();
    return root && root->StartupComplete ? 0 : 1;
}

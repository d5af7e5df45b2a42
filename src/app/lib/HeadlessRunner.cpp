/*
 * Starts the game on the headless platform, steps its frames and reports whether the start-up
 * completed. The preferences are opened before the backend starts, because the backend may read
 * its mode from them, and the backend's outcome sets the reachability before Singleton::Init
 * begins the start-up.
 */
#include "app/lib/HeadlessRunner.h"

#include "app/lib/AppOptions.h"
#include "app/lib/OnlineBackend.h"
#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

#include <chrono>
#include <thread>

int HeadlessRunner::Run(const AppOptions& options) {
    Random::SeedProcess(options.seed);
    ResourceStore resources(options.contentDir.empty() ? ResourceStore::DefaultRoot() : options.contentDir);
    CoreTemplates::Register(resources);

    HeadlessPlatform platform;
    const auto dataDir = options.dataDir.empty() ? KeyValueStore::DefaultDataDir() : options.dataDir;
    platform.OpenPrefs(dataDir / KeyValueStore::kFileName);

    OnlineBackend online;
    // A backend error is only logged; the run goes on with the network reported as not reachable.
    if (const auto error = online.Start(options, dataDir, platform.Prefs())) {
        Log::Write(*error);
    }
    platform.SetReachability(online.IsOnline() ? eNetworkReachability::ViaLocalAreaNetwork
                                               : eNetworkReachability::NotReachable);

    World world(platform, resources);
    Singleton::Init();
    const Singleton* root = Singleton::Get();
    if (options.frames || !online.IsOnline()) {
        // Without the hosted services the start-up is done within Init; one frame
        // lets the root finish its first activation.
        platform.StepFrames(world, options.frames.value_or(1));
    } else {
        // The online start-up waits on requests answered in real time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Ends when the online part completes or after 20 seconds. If Init left StartupComplete
        // false, no frame runs here.
        while (root && root->StartupComplete && !root->OnlineStartupComplete &&
               std::chrono::steady_clock::now() < deadline) {
            platform.StepFrames(world, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Only the local start-up decides the code: a run whose online part hit the deadline still
    // returns 0.
    return root && root->StartupComplete ? 0 : 1;
}

#pragma once

#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "online/CloudAPI.h"
#include "online/CloudEndpoint.h"
#include "online/CloudQueue.h"
#include "panels/ResultDialog.h"
#include "scenes/GameScenes.h"
#include "scenes/RunWatch.h"
#include "server/TapcrawlServer.h"
#include "support/TestWorld.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// A real service on loopback (a SQLite file of the test's own), and the
// folder of the player's data, kept from one launch of the app to the next.
struct Service {
    Service() {
        ServerConfig config;
        config.db = "sqlite:" + (dir.Path() / "server.db").string();
        config.secret = "a-test-secret-of-some-length";
        config.passwordLimits = PasswordLimits::Minimum();
        // Recorded runs are posted faster than a person plays them.
        config.minPlayTimeShare = 0.0;
        server = std::make_unique<TapcrawlServer>(std::move(config));
        url = "http://127.0.0.1:" + std::to_string(server->Start());
    }
    ~Service() { server->Stop(); }

    TempDir dir;
    std::unique_ptr<TapcrawlServer> server;
    std::string url;
};

// The app's screens, started the way the app starts: the online start-up
// first, against `service` when there is one.
struct OnlineApp {
    explicit OnlineApp(std::shared_ptr<Service> online = std::make_shared<Service>())
        : service(std::move(online)), recorder((service ? service->dir.Path() : offlineDir.Path()) / "player") {
        if (service) {
            CloudEndpoint::SetTimeouts({1000, 5000, 5000});
            CloudEndpoint::Configure(service->url, service->dir.Path());
            t.platform.SetReachability(eNetworkReachability::ViaLocalAreaNetwork);
        }
        CoreTemplates::Register(t.resources);
        CardTemplates::Register(t.resources);
        GameScenes::Register(t.world);
        t.world.RegisterService<RunRecorder>(recorder);
        t.world.RegisterService<RunWatch>(watch);
        Singleton::Init();
        GVar::Config().ShowTutorial = false;
        GVar::Game().HeroID = 1;
        EXPECT_TRUE(PumpUntil([] {
            const Singleton* root = Singleton::Get();
            return root && root->StartupComplete && (!GVar::internet() || root->OnlineStartupComplete);
        }));
        EXPECT_TRUE(Settle());
    }
    ~OnlineApp() {
        if (service) {
            CloudEndpoint::Clear();
        }
    }

    // Frames until `done` holds; requests are answered in real time.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 20.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            t.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames until no request is left on the cloud queue.
    bool Settle() {
        return PumpUntil([] { return GVar::Cloud().Queue().IsEmpty(); });
    }
    void Open(const std::string& scene) {
        t.world.LoadScene(scene);
        t.Step(2);
    }
    // Rebuilds `run` on the play screen to the hero's death; the result dialog
    // that death opens, or none when it did not open.
    ResultDialog* RebuildToDeath(const CommandLog& run) {
        recorder.RequestResume(run);
        Open(GameScenes::Main);
        auto* result = UIUtil::FindDialog<ResultDialog>(t.world);
        if (!result || !PumpUntil([&] { return result->IsVisible(); }, 60.0) || !Settle()) {
            return nullptr;
        }
        return result;
    }

    std::shared_ptr<Service> service;
    TempDir offlineDir;
    TestWorld t;
    RunRecorder recorder;
    RunWatch watch;
};


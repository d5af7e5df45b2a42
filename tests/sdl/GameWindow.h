#pragma once

#include "PlayScreenWindow.h"

#include "app/lib/AppOptions.h"
#include "app/lib/OnlineBackend.h"
#include "cards/ICard.h"
#include "command/RunRecorder.h"
#include "engine/Button.h"
#include "engine/KeyValueStore.h"
#include "scenes/GameScenes.h"
#include "stage/StageCards.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

// The whole app in a window, driven only through SDL's own event queue the
// way a player drives it: taps on what is drawn, and the Escape key.
//
// Offline unless `online` names a service: then the game starts its online
// backend on `dataDir` as the app does (the embedded service, or a server).
struct GameWindow : SdlFixture {
    explicit GameWindow(const std::filesystem::path& dataDir, const AppOptions& online = Offline())
        : recorder(dataDir) {
        platform->OpenPrefs(dataDir / KeyValueStore::kFileName);
        if (online.online == eOnlineMode::Offline) {
            platform->SetReachability(eNetworkReachability::NotReachable);
        } else if (const auto error = backend.Start(online, dataDir, platform->Prefs())) {
            ADD_FAILURE() << *error;
        }
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        GameScenes::Register(*world);
        world->RegisterService<RunRecorder>(recorder);
        Singleton::Init();
        world->LoadScene(GameScenes::Splash);
        Frames(30);
    }

    ~GameWindow() {
        // The world goes before the service it talks to.
        loop.reset();
        world.reset();
    }

    static AppOptions Offline() {
        AppOptions options;
        options.online = eOnlineMode::Offline;
        return options;
    }

    // A tap on `rect`, then time for what it starts.
    void TapAndSettle(const Rect& rect) {
        TapAt(rect);
        Frames(60);
    }

    // Taps the usable button called `name`; false when none is on screen.
    bool TapButton(const std::string& name) {
        for (Button* button : world->FindAll<Button>()) {
            if (button->Object().Name() == name && button->IsInteractable()) {
                TapAndSettle(button->Object().WorldRect());
                return true;
            }
        }
        return false;
    }

    void PressEscape() {
        PushEscapeKey();
        Frames(30);
    }

    Stage* TheStage() const {
        const auto stages = world->FindAll<Stage>();
        return stages.empty() ? nullptr : stages.front();
    }

    // Taps the hero's neighbours until `turns` turns were played or the hero died.
    void PlayTurns(int turns) {
        Stage* stage = TheStage();
        for (int attempt = 0; attempt < 60 && stage->Turn() < turns && static_cast<int>(*stage->Hero()->HP()) > 0;
             ++attempt) {
            const auto target = NeighbourToTry(*stage, attempt);
            if (ICard* card = target ? stage->Cards()->GetCard(*target) : nullptr) {
                TapAndSettle(card->GetSceneObject().WorldRect());
                Frames(90);
            }
        }
    }

    // Types `text` into whatever field has the focus, as the keyboard does.
    void Type(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text.c_str(), sizeof event.text.text);
        SDL_PushEvent(&event);
        Frames(2);
    }

    // Frames, with real time passing for the service's threads, until `done`
    // holds or `seconds` have passed; answers whether it held.
    template <typename Condition>
    bool FramesUntil(Condition done, double seconds = 20.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    OnlineBackend backend;
    RunRecorder recorder;
};

/*
 * Brings up a play screen with a run already under way, for window tests to build on. The
 * constructor sets the preferences, registers templates and scenes, loads the main scene, lets it
 * run, then plays turns by tapping cards. `stage` is fetched only after the load, and PlayTurns
 * depends on it.
 */
#pragma once

#include "SdlFixture.h"

#include "board/CellIndex.h"
#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Singleton.h"
#include "engine/Random.h"
#include "scenes/GameScenes.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <gtest/gtest.h>

#include <string>

// The play screen as the app loads it, a few turns into a run, in a
// software-rendered window of `width` x `height` in one language.
struct MainWindow : SdlFixture {
    explicit MainWindow(const std::string& language, int width = 720, int height = 1280)
        : SdlFixture(width, height) {
        platform->SetReachability(eNetworkReachability::NotReachable);
        platform->Prefs().SetString("Language", language);
        platform->Prefs().SetInt("ShowTutorial", 0);
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        GameScenes::Register(*world);
        Singleton::Init();
        // Seeded before the scene loads, so the rules' random draws start from the same state in
        // every test.
        Random::Rules().Seed(7);
        GVar::Game().HeroID = 1;
        world->LoadScene(GameScenes::Main);
        Frames(120);
        stage = world->Service<Stage>();
        PlayTurns(4);
    }

    // Taps the hero's neighbours in turn until `turns` turns were played.
    void PlayTurns(int turns) {
        // `turns` is compared with the stage's own counter, so it is a target and not a number to
        // add. The 40 attempts end the loop when taps play nothing, which can leave the run short
        // of it.
        for (int attempt = 0; attempt < 40 && stage->Turn() < turns && stage->Hero()->IsAlive(); ++attempt) {
            const CellIndex hero = stage->Hero()->Index();
            const CellIndex neighbours[] = {{hero.row + 1, hero.col}, {hero.row, hero.col + 1},
                                            {hero.row - 1, hero.col}, {hero.row, hero.col - 1}};
            // Attempt 0 tries row + 1, attempt 3 col - 1, and attempt 4 starts over; a neighbour
            // without a card uses up an attempt but no frames.
            if (ICard* card = stage->Cards()->GetCard(neighbours[attempt % 4])) {
                TapAt(card->GetSceneObject().WorldRect());
                Frames(150);
            }
        }
    }

    template <typename T>
    T& Dialog() {
        T* dialog = UIUtil::FindDialog<T>(*world);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    Stage* stage = nullptr;
};

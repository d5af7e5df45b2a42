#pragma once

#include "SdlFixture.h"

#include "board/CellIndex.h"
#include "cards/CardHero.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Singleton.h"
#include "engine/Random.h"
#include "stage/PlayScreenBuilder.h"
#include "stage/Stage.h"
#include "view/CardTemplates.h"

#include <optional>

// The play screen (board without the app's screens around it) in a
// software-rendered window, seeded so every run deals the same board;
// started in `language` when one is given.
struct PlayScreenWindow : SdlFixture {
    explicit PlayScreenWindow(const char* language = nullptr) {
        if (language) {
            platform->Prefs().SetString("Language", language);
        }
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        Singleton::Init();
        Random::Rules().Seed(7);
        GVar::Game().HeroID = 1;
        stage = &PlayScreenBuilder::Build(*world);
        Frames(120);
    }
    Stage* stage = nullptr;
};

// The hero's neighbour to tap at the `attempt`-th try of a scripted player
// that goes round the four directions, or none when that one is off the 4 x 4 board.
inline std::optional<CellIndex> NeighbourToTry(const Stage& stage, int attempt) {
    const CellIndex hero = stage.Hero()->Index();
    const CellIndex neighbours[] = {{hero.row + 1, hero.col}, {hero.row, hero.col + 1}, {hero.row - 1, hero.col},
                                    {hero.row, hero.col - 1}};
    const CellIndex target = neighbours[attempt % 4];
    if (target.row < 0 || target.row >= 4 || target.col < 0 || target.col >= 4) {
        return std::nullopt;
    }
    return target;
}

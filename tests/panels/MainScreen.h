#pragma once

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "command/Command.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "engine/Log.h"
#include "panels/PlayActions.h"
#include "engine/Button.h"
#include "scenes/GameScenes.h"
#include "scenes/MainDialog.h"
#include "scenes/MainScene.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "support/TestWorld.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

// Expects `stage` to hold the run that `expected` (a StateReport, as the
// simulator's replay gives it) describes: the counters and every cell.
inline void ExpectSameRun(Stage& stage, const nlohmann::ordered_json& expected) {
    const StageProps& props = stage.Props();
    EXPECT_EQ(props.Level, expected["level"]);
    EXPECT_EQ(props.Gold, expected["gold"]);
    EXPECT_EQ(props.Kill, expected["kill"]);
    EXPECT_EQ(props.Move, expected["move"]);
    EXPECT_EQ(props.Touch, expected["touch"]);
    for (const auto& cell : expected["cells"]) {
        const ICard* card = stage.Cards()->GetCard({cell["cell"][0].get<int>(), cell["cell"][1].get<int>()});
        SCOPED_TRACE(cell.dump());
        if (cell["kind"].is_null()) {
            EXPECT_EQ(card, nullptr);
            continue;
        }
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(ToString(card->Type()), cell["kind"]);
        EXPECT_EQ(card->HP()->GetTotal()->value, cell["hp"]);
    }
}

// The play screen as the app loads it for `hero`, with a recorder keeping its runs under a temporary folder.
class MainScreen {
public:
    explicit MainScreen(const std::filesystem::path& dataDir, std::optional<CommandLog> resume = std::nullopt,
                        int hero = 1)
        : recorder(dataDir) {
        CoreTemplates::Register(t.resources);
        CardTemplates::Register(t.resources);
        Singleton::Init();
        GVar::Config().ShowTutorial = false;
        GVar::Game().HeroID = hero;
        GameScenes::Register(t.world);
        t.world.RegisterService<RunRecorder>(recorder);
        if (resume) {
            recorder.RequestResume(*resume);
        }
        t.world.LoadScene(GameScenes::Main);
        t.Step(2);
        RunUntilRest();
        scene = UIUtil::FindDialog<MainScene>(t.world);
        stage = t.world.Service<Stage>();
    }

    void RunUntilRest() {
        // Rest is checked before each step, so a settled screen costs no frame. Stage and scene
        // are looked up afresh because the constructor calls this before it fills the members.
        // After 2000 steps it returns without reporting anything.
        for (int i = 0; i < 2000; ++i) {
            const Stage* s = t.world.Service<Stage>();
            const MainScene* m = UIUtil::FindDialog<MainScene>(t.world);
            if (s && s->Cards() && PlayActions::IsAtRest(*s) && m && !m->IsResuming()) {
                return;
            }
            t.Step();
        }
    }

    // A card next to the hero that the hero may touch, or none.
    ICard* Neighbour() const {
        const CellIndex h = stage->Hero()->Index();
        // Tried in the order row + 1, column + 1, row - 1, column - 1; the first fit wins, so the
        // same board gives the same choice.
        for (const CellIndex d : {CellIndex{1, 0}, CellIndex{0, 1}, CellIndex{-1, 0}, CellIndex{0, -1}}) {
            ICard* card = stage->Cards()->GetCard({h.row + d.row, h.col + d.col});
            if (card && card->CanTouchedBy(stage->Hero())) {
                return card;
            }
        }
        return nullptr;
    }

    // Plays `turns` taps the way a player does; stops at the hero's death or an offer.
    void PlayTaps(int turns) {
        for (int i = 0; i < turns && stage->Hero()->IsAlive(); ++i) {
            ICard* card = Neighbour();
            if (!card) {
                return;
            }
            stage->Give(Command::Tap(card->Index()));
            RunUntilRest();
        }
    }

    // Answers the question the screen's dialog asks, if it asks one; false when none is shown.
    bool Answer(bool yes) {
        MainDialog* dialog = UIUtil::FindDialog<MainDialog>(t.world);
        if (!dialog || !dialog->IsVisible()) {
            return false;
        }
        (yes ? dialog->YesButton() : dialog->NoButton())->onClick.Invoke();
        return true;
    }

    // What the run has become: counters, hero and board.
    nlohmann::json State() const {
        const StageProps& p = stage->Props();
        nlohmann::json state = {{"level", p.Level}, {"turn", p.Turn},   {"score", p.Score}, {"gold", p.Gold},
                                {"kill", p.Kill},   {"move", p.Move},   {"touch", p.Touch}};
        nlohmann::json cells = nlohmann::json::array();
        stage->Cards()->ForEach([&](ICard& card) {
            // Five values starting with a number become a JSON array, and the enums go in as ints.
            cells.push_back({card.Row(), card.Col(), static_cast<int>(card.Type()), card.HP()->GetTotal()->value,
                             static_cast<int>(card.State())});
        });
        state["cells"] = cells;
        return state;
    }

    LogCapture log;
    TestWorld t;
    RunRecorder recorder;
    MainScene* scene = nullptr;
    Stage* stage = nullptr;
};

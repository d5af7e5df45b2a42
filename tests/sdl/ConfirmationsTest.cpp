#include "PlayScreenWindow.h"

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "command/CommandLog.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Singleton.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "panels/ResultDialog.h"
#include "scenes/GameScenes.h"
#include "scenes/MainDialog.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "support/TestWorld.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The app in a window with its run log in `dataDir`, opened on `scene`, and
// played only through SDL's own event queue: taps on what is drawn.
struct AppWindow : SdlFixture {
    AppWindow(const std::filesystem::path& dataDir, const std::string& scene) : recorder(dataDir) {
        platform->SetReachability(eNetworkReachability::NotReachable);
        platform->Prefs().SetInt("First", 0);
        platform->Prefs().SetInt("ShowTutorial", 0);
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        GameScenes::Register(*world);
        world->RegisterService<RunRecorder>(recorder);
        Singleton::Init();
        Random::Rules().Seed(7);
        GVar::Game().HeroID = 1;
        world->LoadScene(scene);
        Frames(120);
    }

    // Taps the usable, shown button called `name` (the last one drawn when
    // there are several) and gives what it starts time; false when there is none.
    bool Tap(const std::string& name) {
        Button* target = nullptr;
        for (Button* button : world->FindAll<Button>()) {
            if (button->Object().Name() == name && button->IsInteractable() &&
                button->Object().IsActiveInHierarchy()) {
                target = button;
            }
        }
        if (!target) {
            return false;
        }
        TapAt(target->Object().WorldRect());
        Frames(60);
        return true;
    }

    MainDialog* Question() const { return UIUtil::FindDialog<MainDialog>(*world); }
    bool Asks(const std::string& key) const {
        const MainDialog* dialog = Question();
        return dialog && dialog->IsVisible() && dialog->QuestionText()->text == GVar::Texts().Find(key);
    }
    Stage* TheStage() const { return world->Service<Stage>(); }

    // Taps the hero's neighbours until `turns` turns were played.
    void PlayTurns(int turns) {
        Stage& stage = *TheStage();
        for (int attempt = 0; attempt < 40 && stage.Turn() < turns && stage.Hero()->IsAlive(); ++attempt) {
            const auto target = NeighbourToTry(stage, attempt);
            if (ICard* card = target ? stage.Cards()->GetCard(*target) : nullptr) {
                TapAt(card->GetSceneObject().WorldRect());
                Frames(150);
            }
        }
    }

    std::size_t Filed() const {
        std::size_t count = 0;
        if (std::filesystem::exists(recorder.HistoryDir())) {
            for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(recorder.HistoryDir())) {
                ++count;
            }
        }
        return count;
    }

    RunRecorder recorder;
};

// Retry and Heroes on the pause menu end a run the hero still lives in: each
// asks first; "no" leaves the run as it was, "yes" ends it.
TEST(ConfirmationsTest, EndingALivingRunFromThePauseMenuAsksFirst) {
    struct Case {
        const char* button;
        const char* question;
    };
    for (const Case c : {Case{"Retry", "result_retry_question"}, Case{"Prepare", "result_prepare_question"}}) {
        SCOPED_TRACE(c.button);
        TempDir data;
        AppWindow app(data.Path(), GameScenes::Main);
        app.PlayTurns(3);
        Stage& stage = *app.TheStage();
        ASSERT_TRUE(stage.Hero()->IsAlive());
        const int turn = stage.Turn();
        const std::size_t commands = app.recorder.Log().commands.size();
        ASSERT_TRUE(app.Tap("Exit")) << "the pause button";
        ASSERT_TRUE(app.Tap(c.button));
        ASSERT_TRUE(app.Asks(c.question));

        ASSERT_TRUE(app.Tap("No"));
        EXPECT_FALSE(app.Question()->IsVisible());
        EXPECT_EQ(app.world->ActiveScene(), GameScenes::Main);
        EXPECT_EQ(stage.Turn(), turn) << "the run goes on";
        EXPECT_EQ(app.recorder.Log().commands.size(), commands);
        EXPECT_EQ(app.Filed(), 0u);
        EXPECT_TRUE(UIUtil::FindDialog<ResultDialog>(*app.world)->IsVisible()) << "back on the pause menu";

        ASSERT_TRUE(app.Tap(c.button));
        ASSERT_TRUE(app.Asks(c.question));
        ASSERT_TRUE(app.Tap("Yes"));
        app.Frames(60);
        EXPECT_EQ(app.Filed(), 1u) << "the run ended and its log went to the history";
        if (std::string(c.button) == "Retry") {
            EXPECT_EQ(app.world->ActiveScene(), GameScenes::Main);
            EXPECT_LE(app.TheStage()->Turn(), 1) << "a new run started";
        } else {
            EXPECT_EQ(app.world->ActiveScene(), GameScenes::Prepare);
        }
    }
}

// After the hero's death nothing is left to lose: Retry starts over at once.
TEST(ConfirmationsTest, RetryAfterDeathAsksNothing) {
    TempDir data;
    AppWindow app(data.Path(), GameScenes::Main);
    app.PlayTurns(2);
    CardHero& hero = *app.TheStage()->Hero();
    hero.HP()->Remove(hero.HP()->GetTotal()->value);
    app.TheStage()->AddTurn();
    app.Frames(120);
    ASSERT_TRUE(UIUtil::FindDialog<ResultDialog>(*app.world)->IsVisible());
    ASSERT_TRUE(app.Tap("Retry"));
    EXPECT_FALSE(app.Question()->IsVisible());
    EXPECT_TRUE(app.TheStage()->Hero()->IsAlive()) << "a new run started";
}

// Waiting costs 1 HP: at the last one the Wait slot asks first; "no" keeps
// the hero and the turn, "yes" waits and the run ends. With HP to spare it
// waits at once.
TEST(ConfirmationsTest, WaitingAwayTheLastHPAsksFirst) {
    TempDir data;
    AppWindow app(data.Path(), GameScenes::Main);
    Stage& stage = *app.TheStage();
    CardHero& hero = *stage.Hero();
    const auto setHP = [&](int hp) {
        hero.HP()->Remove(static_cast<int>(*hero.HP()) - hp);
        hero.NotifyDataChange();
        app.Frames(10);
    };
    const auto tapWait = [&] {
        const SceneObject* slot = SceneObjectUtil::FindObjectInChildren(app.world->Roots().front(), "Skill1");
        ASSERT_NE(slot, nullptr);
        app.TapAt(slot->WorldRect());
        app.Frames(60);
    };

    setHP(2);
    int turn = stage.Turn();
    tapWait();
    EXPECT_FALSE(app.Question()->IsVisible()) << "one HP to spare: no question";
    EXPECT_EQ(stage.Turn(), turn + 1);
    EXPECT_EQ(static_cast<int>(*hero.HP()), 1);

    app.Frames(60);
    turn = stage.Turn();
    tapWait();
    ASSERT_TRUE(app.Asks("skill_wait_lethal_question"));
    ASSERT_TRUE(app.Tap("No"));
    EXPECT_TRUE(hero.IsAlive());
    EXPECT_EQ(stage.Turn(), turn) << "no turn passed";

    tapWait();
    ASSERT_TRUE(app.Asks("skill_wait_lethal_question"));
    const std::size_t commands = app.recorder.Log().commands.size();
    ASSERT_TRUE(app.Tap("Yes"));
    app.Frames(120);
    EXPECT_FALSE(hero.IsAlive());
    EXPECT_EQ(app.recorder.Log().commands.size(), commands + 1) << "the wait is in the run's log";
    EXPECT_TRUE(UIUtil::FindDialog<ResultDialog>(*app.world)->IsVisible());
}

// "No" on "Continue your last run?" asks whether to give the run up; its
// "no" brings the first question back with the run still on disk, its "yes"
// files the run in the history.
TEST(ConfirmationsTest, DecliningToContinueTheLastRunAsksBeforeItIsGivenUp) {
    TempDir data;
    {
        AppWindow first(data.Path(), GameScenes::Main);
        first.PlayTurns(3);
        ASSERT_GE(first.recorder.Log().commands.size(), 2u);
    }
    AppWindow app(data.Path(), GameScenes::Menu);
    ASSERT_TRUE(app.Asks("resume_question"));
    ASSERT_TRUE(app.Tap("No"));
    ASSERT_TRUE(app.Asks("resume_discard_question"));
    ASSERT_TRUE(app.Tap("No"));
    ASSERT_TRUE(app.Asks("resume_question")) << "kept: offered again";
    EXPECT_TRUE(std::filesystem::exists(app.recorder.CurrentFile()));
    EXPECT_EQ(app.Filed(), 0u);

    ASSERT_TRUE(app.Tap("No"));
    ASSERT_TRUE(app.Asks("resume_discard_question"));
    ASSERT_TRUE(app.Tap("Yes"));
    EXPECT_FALSE(app.Question()->IsVisible());
    EXPECT_FALSE(std::filesystem::exists(app.recorder.CurrentFile()));
    EXPECT_EQ(app.Filed(), 1u);
    EXPECT_EQ(app.world->ActiveScene(), GameScenes::Menu);
}

}  // namespace

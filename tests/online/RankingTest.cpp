#include "cards/CardHero.h"
#include "command/Command.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "online/CloudAPI.h"
#include "online/CloudDatabase.h"
#include "online/CloudEndpoint.h"
#include "online/CloudJobLoadRunTicket.h"
#include "online/CloudJobLoadTotalScore.h"
#include "online/CloudQueue.h"
#include "online/DBScore.h"
#include "online/PlayGame.h"
#include "panels/ResultDialog.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene.h"
#include "scenes/ScoreScene.h"
#include "server/TapcrawlServer.h"
#include "stage/Stage.h"
#include "sim/Replay.h"
#include "support/RecordedRun.h"
#include "online/OnlineApp.h"
#include "support/TestWorld.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// A whole greedy run on a run ticket of a player signed in anonymously to
// `service`, with the times of its commands, as the game records a run that
// may rank. The ticket is asked for in a launch of its own and the run is
// played in a session of its own, both closed before the caller's launch,
// which signs the same player in again from the data folder.
CommandLog TicketedRun(const std::shared_ptr<Service>& service, int hero) {
    std::optional<PlayTicket> ticket;
    {
        OnlineApp app(service);
        GVar::Cloud().SignInAnonymous();
        EXPECT_TRUE(app.Settle());
        auto job = std::make_shared<CloudJobLoadRunTicket>(CloudDatabase::DefaultInstance()->RootReference(), hero);
        GVar::Cloud().Queue().Push(job);
        EXPECT_TRUE(app.Settle());
        ticket = job->Ticket;
    }
    EXPECT_TRUE(ticket) << "no run ticket";
    if (!ticket) {
        return {};
    }
    CommandLog run = RecordedRun(ticket->seed, hero);
    run.ticket = ticket->text;
    for (std::size_t i = 0; i < run.commands.size(); ++i) {
        run.commandMs.push_back(static_cast<std::int64_t>(i + 1));
    }
    return run;
}

std::string Shown(const ScoreScene& scene, const char* name) {
    const Text* text = SceneObjectUtil::FindComponentInChildren<Text>(&scene, name);
    return text && text->Object().IsActiveInHierarchy() ? text->text : std::string();
}

// A guest never waits on "Loading..." for ever: once the ranking's load is
// over the screen says there is no score yet, and that a guest's scores are
// not ranked; offline it says the ranking cannot be reached.
TEST(RankingTest, TheRankingScreenNeverLeavesAGuestOnLoading) {
    {
        OnlineApp app;
        ASSERT_TRUE(GVar::Cloud().UserID().empty()) << "a guest";
        app.Open(GameScenes::Score);
        auto* scene = UIUtil::FindDialog<ScoreScene>(app.t.world);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(Shown(*scene, "Loading"), GVar::Texts().Find("loading_now")) << "the screen loads the ranking afresh";
        ASSERT_TRUE(app.Settle());
        app.t.Step();
        EXPECT_EQ(GVar::GS().GetSortedScores(), nullptr) << "nobody has a score on the new service";
        EXPECT_EQ(Shown(*scene, "Loading"), GVar::Texts().Find("ranking_empty"));
        EXPECT_EQ(Shown(*scene, "Guest"), GVar::Texts().Find("ranking_guest"));

        // Once a table is there it is shown, with the guest's note below it.
        CloudJobLoadTotalScore total(std::nullopt, PlayGame::ScoreCount);
        total.Scores.emplace();
        total.Scores->push_back(DBScore("p1", "P1", 100, 1));
        GVar::GS().OnTotalScoreLoaded(total);
        app.t.Step();
        EXPECT_EQ(Shown(*scene, "Loading"), "");
        EXPECT_EQ(Shown(*scene, "Guest"), GVar::Texts().Find("ranking_guest"));
    }
    {
        OnlineApp offline(nullptr);
        offline.Open(GameScenes::Score);
        auto* scene = UIUtil::FindDialog<ScoreScene>(offline.t.world);
        ASSERT_NE(scene, nullptr);
        offline.t.Step(5);
        EXPECT_EQ(Shown(*scene, "Loading"), GVar::Texts().Find("ranking_unavailable"));
        EXPECT_EQ(Shown(*scene, "Guest"), "") << "no service, no ranking to join";
    }
}

// A signed-in player's first score on a service without scores: the result
// dialog and the shared text show its real place, first, not -1 or "?".
TEST(RankingTest, AFirstScoreShowsItsRealPlace) {
    // A run the player played earlier, up to the hero's first death (recorded
    // and replayed in sessions of their own, closed before the app starts).
    const auto service = std::make_shared<Service>();
    CommandLog run = TicketedRun(service, 1);
    const auto revive = std::find(run.commands.begin(), run.commands.end(), Command::Revive());
    const auto kept = static_cast<std::size_t>(revive - run.commands.begin());
    run.commands.resize(kept);
    run.commandMs.resize(std::min(run.commandMs.size(), kept));
    std::string error;
    const auto replayed = Replay::Run(run, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(replayed) << error;
    run.finalScore = replayed->score;
    run.finalTurn = replayed->turn;
    OnlineApp app(service);
    ASSERT_FALSE(GVar::Cloud().UserID().empty()) << "the player is signed in again";
    // Rebuilt to the hero's death, which posts its score.
    ResultDialog* result = app.RebuildToDeath(run);
    ASSERT_NE(result, nullptr) << "the rebuilt run ends in death";
    app.t.Step();

    const ScoreUnit* mine = GVar::GS().GetMyScore();
    ASSERT_NE(mine, nullptr);
    EXPECT_GT(mine->score, 0);
    EXPECT_EQ(mine->rank, 1);
    EXPECT_EQ(result->CounterText("Rank")->text,
              TextFormat::Format(GVar::Texts().Find("result_rank_format"), "1", "(New)"));
    // A run that ranked is shared by the link that watches it.
    const RunPosted* posted = GVar::GS().PostedRun(app.recorder.Log().ticket);
    ASSERT_NE(posted, nullptr);
    ASSERT_FALSE(posted->runId.empty());
    const StageProps& props = app.t.world.Service<Stage>()->Props();
    EXPECT_EQ(result->ShareText(),
              TextFormat::Format(GVar::Texts().Find("result_share_format"), props.Score, props.GetPlayMin(), 1,
                                 GVar::Config().ShareLink + "/?watch=" + posted->runId));
}

// A run rebuilt from its log passes through a death and a revive before it
// ends in another death: only the death it ends on is posted, once, with a
// log that replays to that score.
TEST(RankingTest, ARebuiltRunPostsOnlyTheDeathItEndsOn) {
    const auto service = std::make_shared<Service>();
    const CommandLog run = TicketedRun(service, 1);
    OnlineApp app(service);
    ASSERT_FALSE(GVar::Cloud().UserID().empty()) << "the player is signed in again";
    ASSERT_NE(std::find(run.commands.begin(), run.commands.end(), Command::Revive()), run.commands.end())
        << "the recorded run passes through a revive";
    LogCapture log(true);
    ASSERT_NE(app.RebuildToDeath(run), nullptr) << "the rebuilt run ends in death";
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "SaveMyScore"), 1);
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "SaveMyScore Failed"), 0);
    ASSERT_NE(GVar::GS().GetMyScore(), nullptr);
    EXPECT_EQ(GVar::GS().GetMyScore()->score, app.t.world.Service<Stage>()->Props().Score);
}

}  // namespace

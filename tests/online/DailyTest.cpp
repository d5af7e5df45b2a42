/*
 * Plays the daily challenge through the real menu, game and ranking scenes against a test service,
 * and checks how the client reads the service's answers. An OnlineApp is one launch of the game,
 * and launches given the same Service share its players and scores, which is how a test carries a
 * player from one launch to the next. Tests drive the app by taps and stepped frames and read the
 * outcome from the scenes and from the global state behind GVar, so a launch has to exist before
 * that state is used. Requests take real time, so results are waited for with Settle or PumpUntil.
 */
#include "command/Command.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "online/CloudDatabase.h"
#include "online/CloudHttp.h"
#include "online/CloudJobLoadDailyTicket.h"
#include "online/DailyRequest.h"
#include "online/OnlineApp.h"
#include "online/PlayGame.h"
#include "online/SharedRunRequest.h"
#include "scenes/DailyButton.h"
#include "scenes/RunWatcher.h"
#include "scenes/ScoreList.h"
#include "scenes/ScoreListItem.h"
#include "scenes/ScoreScene.h"
#include "scenes/SharedRunOpener.h"
#include "sim/Replay.h"
#include "stage/Stage.h"
#include "support/RecordedRun.h"
#include "ui/SceneObjectUtil.h"

#include <algorithm>

namespace {

// Opens the menu and looks for the button under the scene's first root only. Gives null when the
// object or its component is not there. Tests call it again after leaving the menu rather than
// keep the old pointer.
DailyButton* MenuDaily(OnlineApp& app) {
    // Past the first launch's language question, which would cover the menu.
    GVar::Config().First = false;
    app.Open(GameScenes::Menu);
    SceneObject* daily = SceneObjectUtil::FindObjectInChildren(app.t.world.Roots().front(), "Daily");
    return daily ? daily->GetComponent<DailyButton>() : nullptr;
}

// Presses and releases the mouse over `object`'s centre, as a tap.
void Tap(OnlineApp& app, const SceneObject& object) {
    const Vector2 centre = object.WorldRect().Center();
    app.t.platform.Input().MouseDown(centre);
    // Press and release fall in separate frames, so the button sees both.
    app.t.Step();
    app.t.platform.Input().MouseUp(centre);
    app.t.Step();
}

// A player signed in anonymously on `app`, with today's challenge read.
bool SignInAndReadDaily(OnlineApp& app) {
    // The daily is read after the sign-in, so the wait has two parts. A failed read ends it as
    // well and still gives true; callers must look at ServiceHasNoDaily before they use the
    // challenge.
    GVar::Cloud().SignInAnonymous();
    return app.Settle() && app.PumpUntil([] {
        const DailyPlay& daily = GVar::GS().Daily();
        return !daily.IsLoading() && (daily.Challenge() || daily.LoadFailed());
    });
}

// The service of this build may not have the daily routes yet: then there is nothing to test against.
bool ServiceHasNoDaily() {
    // Only a 404 counts as a service without the daily. After another error the test goes on and
    // fails, instead of being skipped.
    const DailyPlay& daily = GVar::GS().Daily();
    return !daily.Challenge() && daily.LoadError().find(": 404") != std::string::npos;
}

// A missing text and a hidden one both give an empty string, so a comparison with the expected
// words also proves that the player can see them.
std::string Shown(const Text* text) { return text && text->Object().IsActiveInHierarchy() ? text->text : ""; }

TEST(DailyTest, TheDailyButtonIsOffOfflineAndForAGuestAndSaysWhy) {
    const struct {
        bool online;
        DailyButton::eState state;
        const char* note;
    } cases[] = {
        {false, DailyButton::eState::Offline, "daily_offline"},
        {true, DailyButton::eState::SignedOut, "daily_sign_in"},
    };
    for (const auto& test : cases) {
        // No service makes the app offline; a service with nobody signed in gives the guest.
        OnlineApp app(test.online ? std::make_shared<Service>() : nullptr);
        DailyButton* daily = MenuDaily(app);
        ASSERT_NE(daily, nullptr);
        app.t.Step(3);
        EXPECT_EQ(daily->State(), test.state);
        EXPECT_EQ(daily->Note(), GVar::Texts().Find(test.note));
        EXPECT_FALSE(daily->Object().GetComponent<Button>()->interactable);
        // The tap goes through the real input, so it shows that the disabled button ignores it.
        Tap(app, daily->Object());
        app.t.Step(3);
        EXPECT_EQ(app.t.world.ActiveScene(), GameScenes::Menu) << "an off daily leads nowhere";
    }
}

TEST(DailyTest, TheDailyStartsOnTheDaysSeedAndHeroOnceADay) {
    const auto service = std::make_shared<Service>();
    {
        // This launch ends with its block, before the next one starts on the same service.
        OnlineApp app(service);
        ASSERT_TRUE(SignInAndReadDaily(app));
        if (ServiceHasNoDaily()) {
            GTEST_SKIP() << "the service answers no daily challenge: " << GVar::GS().Daily().LoadError();
        }
        const DailyInfo challenge = *GVar::GS().Daily().Challenge();
        // Compared with a filled optional, so an answer that leaves out whether the attempt is
        // used fails here too.
        EXPECT_EQ(challenge.used, std::optional<bool>(false));
        // The time left is in seconds and lies above 0 and at most one day, 86400.
        EXPECT_GT(challenge.endsIn, 0);
        EXPECT_LE(challenge.endsIn, 24 * 3600);

        DailyButton* daily = MenuDaily(app);
        ASSERT_NE(daily, nullptr);
        ASSERT_TRUE(app.PumpUntil([&] { return daily->State() == DailyButton::eState::Ready; }));
        EXPECT_EQ(daily->Label(), GVar::Texts().Find("daily_button"));
        // No frame passes between the button's last update and this line, so both work from the
        // same clock and give the same text.
        EXPECT_EQ(daily->Note(), TextFormat::Format(GVar::Texts().Find("daily_time_left_format"),
                                                    DailyButton::TimeLeft(GVar::GS().Daily().SecondsLeft(
                                                        app.t.world.GetTime().realtimeSinceStartup))));

        // A tap takes the day's ticket and starts the run on the day's seed and hero.
        GVar::Game().HeroID = challenge.hero == 1 ? 2 : 1;
        Tap(app, daily->Object());
        // The ticket has to come from the service before the run starts, so the scene changes some
        // frames after the tap.
        ASSERT_TRUE(app.PumpUntil([&] { return app.t.world.ActiveScene() == GameScenes::Main; }));
        app.t.Step(2);
        const CommandLog& run = app.recorder.Log();
        EXPECT_EQ(run.seed, challenge.seed);
        EXPECT_EQ(run.hero, challenge.hero);
        EXPECT_FALSE(run.ticket.empty());
        EXPECT_EQ(GVar::GS().Daily().DailyDateOf(run.ticket), challenge.date);

        // Back on the menu the attempt is used, and the button leads to the daily ranking.
        daily = MenuDaily(app);
        app.t.Step(2);
        EXPECT_EQ(daily->State(), DailyButton::eState::Used);
        EXPECT_EQ(daily->Label(), GVar::Texts().Find("daily_used"));
        Tap(app, daily->Object());
        ASSERT_TRUE(app.PumpUntil([&] { return app.t.world.ActiveScene() == GameScenes::Score; }));
        app.t.Step(2);
        auto* ranking = UIUtil::FindDialog<ScoreScene>(app.t.world);
        ASSERT_NE(ranking, nullptr);
        EXPECT_TRUE(ranking->IsDaily());

        // The service refuses a second ticket of the day.
        auto again = std::make_shared<CloudJobLoadDailyTicket>(CloudDatabase::DefaultInstance()->RootReference());
        // Asks the service directly, past the button that no longer offers a run. The refusal
        // comes as a result with used set and no ticket.
        GVar::Cloud().Queue().Push(again);
        ASSERT_TRUE(app.Settle());
        ASSERT_TRUE(again->Result);
        EXPECT_TRUE(again->Result->used);
        EXPECT_FALSE(again->Result->ticket);
    }
    // At the next launch the service itself says the attempt is used.
    OnlineApp later(service);
    ASSERT_FALSE(GVar::Cloud().UserID().empty()) << "the player is signed in again";
    DailyButton* daily = MenuDaily(later);
    ASSERT_NE(daily, nullptr);
    // Nobody signs in here, since the player is restored at launch. Waiting for the load to end as
    // well keeps the checks from reading an answer that is about to be replaced.
    ASSERT_TRUE(later.PumpUntil([&] { return GVar::GS().Daily().Challenge() && !GVar::GS().Daily().IsLoading(); }));
    later.t.Step(2);
    EXPECT_EQ(GVar::GS().Daily().Challenge()->used, std::optional<bool>(true));
    EXPECT_EQ(daily->State(), DailyButton::eState::Used);
}

// The day's run to the hero's first death, on a daily ticket taken in a launch of its own.
struct DailyRun {
    CommandLog log;
    PlayTicket ticket;
    // Stays empty when no ticket was issued, which callers take as the sign to skip.
    std::string date;
};
// Takes a real ticket in a launch that ends inside this function, then builds a run on the
// ticket's seed and hero without an app. Failures are only recorded here, and a partly filled
// result is returned.
DailyRun PlayedDaily(const std::shared_ptr<Service>& service) {
    DailyRun daily;
    std::optional<PlayTicket> ticket;
    {
        OnlineApp app(service);
        EXPECT_TRUE(SignInAndReadDaily(app));
        if (ServiceHasNoDaily()) {
            return daily;
        }
        // Two steps: this one fetches the ticket from the service, and TakeRunTicket then hands it
        // out for this player and hero. It is kept in a variable outside the block because the
        // launch ends there.
        GVar::GS().Daily().TakeTicket();
        EXPECT_TRUE(app.Settle());
        ticket = GVar::GS().Daily().TakeRunTicket(GVar::Cloud().UserID(), GVar::GS().Daily().Challenge()->hero);
    }
    EXPECT_TRUE(ticket) << "no daily ticket";
    if (!ticket) {
        return daily;
    }
    daily.ticket = *ticket;
    daily.date = ticket->daily;
    daily.log = RecordedRun(ticket->seed, ticket->hero);
    daily.log.ticket = ticket->text;
    const auto revive = std::find(daily.log.commands.begin(), daily.log.commands.end(), Command::Revive());
    // Cuts the run just before the first revive: one at index 12 leaves commands 0 to 11. Without
    // a revive the search gives the end and the whole run stays.
    daily.log.commands.resize(static_cast<std::size_t>(revive - daily.log.commands.begin()));
    for (std::size_t i = 0; i < daily.log.commands.size(); ++i) {
        // The times rise by one millisecond per command: 1, 2, 3 and so on.
        daily.log.commandMs.push_back(static_cast<std::int64_t>(i + 1));
    }
    // Leaves exactly one time per command, even if the recorded log already had times and the loop
    // added its own behind them.
    daily.log.commandMs.resize(daily.log.commands.size());
    std::string error;
    // The cut run ends earlier than the recorded one, so its score and turn are taken from a
    // replay.
    const auto replayed = Replay::Run(daily.log, ResourceStore::DefaultRoot(), error);
    EXPECT_TRUE(replayed) << error;
    if (replayed) {
        daily.log.finalScore = replayed->score;
        daily.log.finalTurn = replayed->turn;
    }
    return daily;
}

// A daily run ends with its place in the day's ranking, is shared by the
// link that watches it, and its row on the daily ranking opens that run.
TEST(DailyTest, ADailyRunShowsItsDailyRankAndItsRankingRowOpensItToWatch) {
    const auto service = std::make_shared<Service>();
    const DailyRun daily = PlayedDaily(service);
    if (daily.date.empty()) {
        GTEST_SKIP() << "the service issues no daily ticket";
    }
    // Played, and posted at its death, in a later launch than the one that took
    // the ticket, with the settings that launch kept.
    OnlineApp app(service);
    // A new launch knows nothing of the ticket, so it is given the stored ticket and date before
    // the run is rebuilt and posted.
    app.t.platform.Prefs().SetString(DailyPlay::kTicketKey, daily.ticket.text);
    app.t.platform.Prefs().SetString(DailyPlay::kTicketDateKey, daily.date);
    ResultDialog* result = app.RebuildToDeath(daily.log);
    ASSERT_NE(result, nullptr) << "the rebuilt run ends in death";
    app.t.Step();
    // Posted runs are looked up by their ticket, so the log must carry the same text.
    const RunPosted* posted = GVar::GS().PostedRun(daily.log.ticket);
    ASSERT_NE(posted, nullptr) << "the daily run was posted";
    EXPECT_EQ(posted->daily, daily.date);
    // Nobody else has played on this test's own service, so the run comes first.
    EXPECT_EQ(posted->dailyRank, 1);
    EXPECT_EQ(Shown(result->CounterText("DailyRank")),
              TextFormat::Format(GVar::Texts().Find("result_daily_rank_format"), 1, daily.date));
    EXPECT_NE(result->ShareText().find("/?watch=" + posted->runId), std::string::npos) << result->ShareText();
    // The first score is the player's best too: its all-time row watches the same run.
    ASSERT_NE(GVar::GS().GetMyScore(), nullptr);
    EXPECT_EQ(GVar::GS().GetMyScore()->runId, posted->runId);

    // The daily ranking lists the run, marked to watch; a tap on it watches it.
    app.Open(GameScenes::Score);
    auto* scene = UIUtil::FindDialog<ScoreScene>(app.t.world);
    ASSERT_NE(scene, nullptr);
    scene->ShowDaily(true);
    // Wait for a ranking that is there and no longer loading, as the list is refreshed from it
    // next.
    ASSERT_TRUE(app.PumpUntil([] { return GVar::GS().Daily().Ranking() && !GVar::GS().Daily().IsRankingLoading(); }));
    auto* list = UIUtil::FindDialog<ScoreList>(app.t.world);
    list->RefreshList();
    app.t.Step();
    const auto rows = app.t.world.FindAll<ScoreListItem>();
    // Found by its run id, so the check does not depend on the row's position in the list.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ScoreListItem* item) { return item->RunId() == posted->runId; });
    ASSERT_NE(row, rows.end()) << "the daily ranking has the run";
    EXPECT_EQ(scene->Notice(), "");
    // The row's own child button takes the tap, not the row as a whole.
    Tap(app, *SceneObjectUtil::FindObjectInChildren(&(*row)->Object(), "Button"));
    ASSERT_TRUE(app.PumpUntil([&] { return app.t.world.ActiveScene() == GameScenes::Main; }));
    app.t.Step(2);
    auto* watcher = UIUtil::FindDialog<RunWatcher>(app.t.world);
    ASSERT_TRUE(watcher && watcher->IsWatching());
    // The watched run has to match the one played in score, hero and commands, and leaving it must
    // lead back to the ranking it was opened from.
    EXPECT_EQ(watcher->Watched()->title.score, daily.log.finalScore);
    EXPECT_EQ(watcher->Watched()->title.hero, daily.log.hero);
    EXPECT_EQ(watcher->Watched()->returnScene, GameScenes::Score);
    EXPECT_EQ(watcher->Watched()->log.commands, daily.log.commands);
    EXPECT_TRUE(watcher->Watched()->log.ticket.empty()) << "the player's ticket is not handed out";
}

TEST(DailyTest, AFailedFetchOfARunSaysWhyAndStaysOnTheRanking) {
    OnlineApp app;
    app.Open(GameScenes::Score);
    auto* opener = UIUtil::FindDialog<SharedRunOpener>(app.t.world);
    ASSERT_NE(opener, nullptr);
    // The order matters: the unknown run needs a server that answers, and the second case stops
    // the server for good.
    const struct {
        std::function<void()> before;
        const char* message;
    } cases[] = {
        {[] {}, "watch_run_missing"},
        {[&app] { app.service->server->Stop(); }, "watch_fetch_failed"},
    };
    for (const auto& test : cases) {
        test.before();
        // Both cases ask for the same id, so the different messages come from the server's state
        // alone.
        opener->Open("no-such-run");
        ASSERT_TRUE(app.PumpUntil([&] { return !opener->IsLoading(); }));
        app.t.Step();
        EXPECT_EQ(app.t.world.ActiveScene(), GameScenes::Score);
        EXPECT_EQ(opener->Message(), GVar::Texts().Find(test.message));
        // Checks the label on the screen as well as the opener's own message, since the message
        // could be set without being shown.
        const auto* shown = SceneObjectUtil::FindComponentInChildren<Text>(opener, "WatchMessage");
        EXPECT_EQ(Shown(shown), GVar::Texts().Find(test.message));
    }
}

// The service's answers as the client reads them: what is malformed is refused, not half taken.
TEST(DailyTest, MalformedAnswersOfTheServiceAreRefused) {
    const DailyInfo challenge =
        DailyRequest::ChallengeOf(R"({"date":"2027-01-04","seed":42,"hero":2,"ends_in":3600,"used":true})");
    EXPECT_EQ(challenge.date, "2027-01-04");
    EXPECT_EQ(challenge.seed, 42u);
    EXPECT_EQ(challenge.hero, 2);
    EXPECT_EQ(challenge.endsIn, 3600);
    EXPECT_EQ(challenge.used, std::optional<bool>(true));
    // Without the used field the answer is still accepted and the value stays unknown, not false.
    // A time left of 0 is accepted as well, while -5 is refused below.
    EXPECT_EQ(DailyRequest::ChallengeOf(R"({"date":"2027-01-04","seed":42,"hero":2,"ends_in":0})").used, std::nullopt);
    // The first four bodies each spoil one field of a good answer: a date without leading zeros, a
    // negative seed, hero 0 and a negative time left. The last two are a JSON array and text that
    // is not JSON.
    for (const char* body : {R"({"date":"2027-1-4","seed":42,"hero":2,"ends_in":3600})",
                             R"({"date":"2027-01-04","seed":-1,"hero":2,"ends_in":3600})",
                             R"({"date":"2027-01-04","seed":42,"hero":0,"ends_in":3600})",
                             R"({"date":"2027-01-04","seed":42,"hero":2,"ends_in":-5})", "[]", "not json"}) {
        EXPECT_THROW(DailyRequest::ChallengeOf(body), CloudError) << body;
    }
    // The two literals join into one body.
    const DailyRanking ranking = DailyRequest::RankingOf(
        R"({"date":"2027-01-04","top":[{"rank":1,"display_name":"A","hero":2,"score":90,"run_id":"r1"}],)"
        R"("me":{"rank":7,"score":10,"run_id":"r7"}})");
    ASSERT_EQ(ranking.top.size(), 1u);
    EXPECT_EQ(ranking.top[0].runId, "r1");
    // The service calls this field hero; the ranking row keeps it as character.
    EXPECT_EQ(ranking.top[0].character, 2);
    ASSERT_TRUE(ranking.me);
    EXPECT_EQ(ranking.me->rank, 7);
    // A null entry for the player is valid and means no place in the ranking, but an answer
    // without the list is refused.
    EXPECT_FALSE(DailyRequest::RankingOf(R"({"date":"2027-01-04","top":[],"me":null})").me);
    EXPECT_THROW(DailyRequest::RankingOf(R"({"date":"2027-01-04"})"), CloudError);

    const SharedRun run = SharedRunRequest::RunOf(
        R"({"run_id":"r1","display_name":"Dana","hero":1,"score":5,"turn":9,"date":"2027-01-04T07:58:00Z","daily":null,"log":{"seed":1}})");
    // A null daily becomes an empty string, and the log is handed on as JSON text rather than as
    // parsed fields.
    EXPECT_EQ(run.daily, "");
    EXPECT_EQ(run.log, R"({"seed":1})");
    // The title keeps the date and the time to the minute: 07:58:00 becomes 07:58, with a space in
    // place of the T.
    EXPECT_EQ(SharedRunOpener::TitleOf(run).date, "2027-01-04 07:58");
    EXPECT_EQ(SharedRunOpener::TitleOf(run).player, "Dana");
    EXPECT_THROW(SharedRunRequest::RunOf(R"({"run_id":"r1","log":"text"})"), CloudError);
}

}  // namespace


/*
 * Builds a whole play screen for each test through MainScreen and checks what its panels show. The
 * score tests push made-up cloud job results into GVar::GS() and then step the world or refresh
 * the panel, so the texts come from the panels' own reading of that data. The card information
 * tests feed touches and mouse events to the test platform and let frames pass. Input takes effect
 * only as the world steps, so a press and its release are kept in separate frames.
 */
#include "MainScreen.h"

#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "online/CloudJobLoadMyScore.h"
#include "online/CloudJobLoadTotalScore.h"
#include "online/DBScore.h"
#include "online/PlayGame.h"
#include "panels/CardInfoDialog.h"
#include "panels/ResultDialog.h"
#include "panels/ScorePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hands the game-services component a top table of `players` players ("p1"
// best, 1000 points, then one less each) and the player's own record as `me`.
void LoadScores(int players, const std::string& me) {
    // Scores needs its list created by emplace before rows can be pushed through the arrow.
    CloudJobLoadTotalScore total(std::nullopt, PlayGame::ScoreCount);
    total.Scores.emplace();
    for (int i = 1; i <= players; ++i) {
        // p1 gets 1000 - 1 = 999 points, p2 gets 998, and so on; TopLine repeats this formula.
        total.Scores->push_back(DBScore("p" + std::to_string(i), "P" + std::to_string(i), 1000 - i, 1));
    }
    GVar::GS().OnTotalScoreLoaded(total);
    // The own record has 500 points whatever row `me` has in the table. For p5 the table says 995,
    // so an own line with rank 5 and 500 points takes its rank from the table and its score from
    // here.
    CloudJobLoadMyScore mine(std::nullopt, me);
    mine.Score = DBScore(me, "Me", 500, 2);
    GVar::GS().OnMyScoreLoaded(mine);
}

// The line expected for a place: TopLine(2) carries 2, P2 and 998. Names and points must stay in
// step with LoadScores, or the score panel's test compares against players that were not loaded.
std::string TopLine(int rank) {
    return TextFormat::Format(GVar::Texts().Find("topscore_other_format"), rank, "P" + std::to_string(rank),
                              static_cast<long long>(1000 - rank));
}

TEST(PlayPanelsTest, TheScorePanelShowsThreeBestScoresAndThePlayersOwnLine) {
    TempDir dir;
    MainScreen screen(dir.Path());
    auto* panel = UIUtil::FindDialog<ScorePanel>(screen.t.world);
    ASSERT_TRUE(panel && panel->TopScoresText());
    EXPECT_EQ(panel->TopScoresText()->text, "") << "no table loaded yet";

    // Fifth of five: three lines, then the player's; the run remembers the rank it started at.
    LoadScores(5, "p5");
    // Waits just past one interval so that the panel's own timed refresh has to pick up the table.
    screen.t.StepSeconds(ScorePanel::ScoreUpdateInterval + 0.1f);
    const std::string own = TextFormat::Format(GVar::Texts().Find("topscore_my_format"), 5, 500LL);
    EXPECT_EQ(panel->TopScoresText()->text, TopLine(1) + "\n" + TopLine(2) + "\n" + TopLine(3) + "\n" + own);
    EXPECT_EQ(screen.stage->Props().StartRank, 5);

    // Outside the table: no own line, and the start rank stays.
    LoadScores(5, "outsider");
    // Refreshes directly, without waiting for the interval. "outsider" is not among p1 to p5, so
    // no rank is found for it.
    panel->InitTopScores();
    EXPECT_EQ(panel->TopScoresText()->text, TopLine(1) + "\n" + TopLine(2) + "\n" + TopLine(3));
    EXPECT_EQ(screen.stage->Props().StartRank, 5);
}

// The mark is the new rank minus the start rank, shown only when that is positive: 8 - 5 gives 3,
// while going from 5 to 3 gives no mark. A start rank of -1 counts as having had no rank before
// and gives "New".
TEST(PlayPanelsTest, TheResultDialogsRankMarkCountsHowFarTheRankNumberGrew) {
    struct Case {
        int startRank;
        const char* me;  // "p8" is eighth of ten
        std::string rank, mark;
    };
    const Case cases[] = {
        {5, "p8", "8", "(\u25B23)"},
        {5, "p3", "3", ""},
        {-1, "p4", "4", "(New)"},
        {5, "outsider", "???", ""},  // out of the table: no place to show, marked as the ranking marks it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.me);
        TempDir dir;
        MainScreen screen(dir.Path());
        auto* result = UIUtil::FindDialog<ResultDialog>(screen.t.world);
        // A run started without a run ticket has no place in the ranking, and the dialog says so.
        result->Show(true);
        EXPECT_EQ(result->CounterText("Rank")->text, GVar::Texts().Find("result_unranked"));
        // Closed and shown again around Begin, since the run's ticket decides between the unranked
        // text and a rank.
        result->Show(false);
        screen.recorder.Begin(1, 1, "content", "program", "a-run-ticket");
        result->Show(true);
        EXPECT_EQ(result->CounterText("Rank")->text,
                  TextFormat::Format(GVar::Texts().Find("result_rank_format"), "?", ""))
            << "no own record yet";
        LoadScores(10, c.me);
        // Set after the scores are loaded, so the case's own start rank is the one in place for
        // the next frame.
        screen.stage->Props().SetStartRank(c.startRank);
        screen.t.Step();
        EXPECT_EQ(result->CounterText("Rank")->text,
                  TextFormat::Format(GVar::Texts().Find("result_rank_format"), c.rank, c.mark))
            << "the open dialog follows a rank that arrives later";
    }
}

// The centre of the card's control, where a finger lands on it.
Vector2 CentreOf(ICard& card) {
    // The tests pass this point straight to the touch queue, so it has to be a world position and
    // not one relative to the card.
    return card.GetSceneObject().GetComponentInChildren<Button>()->Object().WorldRect().Center();
}

TEST(PlayPanelsTest, HoldingACardShowsItUntilTheFingerLiftsAndAShortTapStillPlays) {
    TempDir dir;
    MainScreen screen(dir.Path());
    auto* info = UIUtil::FindDialog<CardInfoDialog>(screen.t.world);
    ASSERT_TRUE(info);
    ICard* card = screen.Neighbour();
    ASSERT_TRUE(card);
    const int turn = screen.stage->Props().Turn;
    const Vector2 at = CentreOf(*card);
    auto& input = screen.t.platform.Input();

    input.QueueTouch(0, TouchPhase::Began, at);
    screen.t.Step();
    // The finger has been down for about 0.3 s here and about 0.7 s after the second wait, so the
    // hold time must lie between the two; the exact value may change within that range.
    screen.t.StepSeconds(0.3f);
    EXPECT_FALSE(info->IsVisible()) << "not held long enough yet";
    screen.t.StepSeconds(0.4f);
    ASSERT_TRUE(info->IsVisible());
    EXPECT_EQ(info->TooltipText()->text, CardInfoDialog::TooltipOf(*card->Data()));
    // rfind with start 0 can only match at the beginning, so this checks that the text starts with
    // the label, whatever number follows.
    EXPECT_EQ(info->HPText()->text.rfind(GVar::Texts().Find("info_hp"), 0), 0u);
    input.QueueTouch(0, TouchPhase::Ended, at);
    screen.t.Step();
    EXPECT_FALSE(info->IsVisible()) << "lifting the finger closes it";
    screen.RunUntilRest();
    EXPECT_EQ(screen.stage->Props().Turn, turn) << "the release after a hold is not a tap";

    // The same card and point again, now released one frame later: the short press must play a
    // turn, which shows that the earlier release was ignored because of the hold.
    input.QueueTouch(0, TouchPhase::Began, at);
    screen.t.Step();
    input.QueueTouch(0, TouchPhase::Ended, at);
    screen.t.Step();
    screen.RunUntilRest();
    EXPECT_EQ(screen.stage->Props().Turn, turn + 1);
    EXPECT_FALSE(info->IsVisible());
}

TEST(PlayPanelsTest, TheInformationOpenedWithoutAHoldWaitsForATapOnIt) {
    TempDir dir;
    MainScreen screen(dir.Path());
    auto* info = UIUtil::FindDialog<CardInfoDialog>(screen.t.world);
    // No finger is down when the dialog opens, so the three frames below check that it does not
    // take the missing touch for a lifted finger.
    info->SetCard(*screen.Neighbour());
    info->Show();
    screen.t.Step(3);
    EXPECT_TRUE(info->IsVisible());
    const Vector2 centre = screen.t.world.CanvasRect().Center();
    screen.t.platform.Input().MouseDown(centre);
    screen.t.Step();
    screen.t.platform.Input().MouseUp(centre);
    screen.t.Step();
    EXPECT_FALSE(info->IsVisible());
}

}  // namespace

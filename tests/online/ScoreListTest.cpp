/*
 * Checks how the score list lays out its rows and how a long name is shortened. One test feeds
 * made-up score tables to the global PlayGame, refreshes a ScoreList and reads the rows back from
 * the scene; the other calls ScoreListItem::ShownName directly, without a world.
 */
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/Singleton.h"
#include "engine/Text.h"
#include "online/CloudJobLoadMyScore.h"
#include "online/CloudJobLoadTotalScore.h"
#include "online/PlayGame.h"
#include "scenes/ScoreList.h"
#include "scenes/ScoreListItem.h"
#include "scenes/ScoreSceneLayout.h"
#include "support/TestWorld.h"
#include "ui/SceneObjectUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A full top table of 30 players, "p1" best; the player is `me`.
void LoadTables(PlayGame& gs, const std::string& me) {
    CloudJobLoadTotalScore total(std::nullopt, 30);
    total.Scores.emplace();
    for (int i = 1; i <= 30; ++i) {
        // Scores fall from 999 to 970, so the order of insertion is already the order of rank.
        total.Scores->push_back(DBScore("p" + std::to_string(i), "P" + std::to_string(i), 1000 - i, 1));
    }
    gs.OnTotalScoreLoaded(total);
    CloudJobLoadMyScore mine(std::nullopt, me);
    // The 500 lies below the whole table. For "p12" the table says "P12" with 988 and this record
    // says "Me" with 500, so the id is all that can match them.
    mine.Score = DBScore(me, "Me", 500, 2);
    gs.OnMyScoreLoaded(mine);
}

// Reduces each row to its rank text and whether its name is white, the mark of the player's own
// row. Each row must have a "Rank" and a "Name" text, as both are dereferenced.
std::vector<std::pair<std::string, bool>> Rows(SceneObject& content) {
    std::vector<std::pair<std::string, bool>> rows;
    for (const auto& row : content.Children()) {
        const auto* rank = SceneObjectUtil::FindComponentInChildren<Text>(row.get(), "Rank");
        const auto* name = SceneObjectUtil::FindComponentInChildren<Text>(row.get(), "Name");
        rows.emplace_back(rank->text, name->color == Color::White());
    }
    return rows;
}

}  // namespace

TEST(ScoreListTest, ThePlayersRowFollowsTheTopTableOrIsMarkedInIt) {
    TestWorld t;
    CoreTemplates::Register(t.resources);
    t.resources.RegisterTemplate(ScoreListItem::kTemplate, ScoreSceneLayout::BuildRow);
    Singleton::Init();
    SceneObject& root = t.world.CreateObject("List");
    SceneObject& content = t.world.CreateObject("Content", &root);
    (void)content;
    auto& list = root.AddComponent<ScoreList>();
    list.RowTemplate = ScoreListItem::kTemplate;
    t.Step();

    // Not among the 30 (45th): 30 rows, then the player's row without a rank.
    LoadTables(GVar::GS(), "outsider");
    list.RefreshList();
    auto rows = Rows(*list.Content());
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows.back(), std::make_pair(std::string("???"), true));
    EXPECT_EQ(rows[0], std::make_pair(std::string("#1"), false));

    // 12th: shown once, in its place, in white.
    LoadTables(GVar::GS(), "p12");
    // Refreshing the same list again must replace the old rows: 31 become 30.
    list.RefreshList();
    rows = Rows(*list.Content());
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[11], std::make_pair(std::string("#12"), true));
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.second; }), 1);
}

TEST(ScoreListTest, ANameTooWideForItsRowIsCutWithAnEllipsis) {
    const std::string latin26(26, 'a');
    const std::string hangul13 = [] {
        std::string text;
        for (int i = 0; i < 13; ++i) {
            text += "가";
        }
        return text;
    }();
    // The column fits 26 Latin letters or 13 Hangul ones, so a Hangul letter counts as two. With
    // three dots, 23 Latin letters make 26; 11 Hangul letters make 25, and a twelfth would make
    // 27. substr counts bytes, and each of these letters takes 3 in UTF-8.
    const struct {
        std::string name, shown;
    } cases[] = {
        {"Me", "Me"},
        {latin26, latin26},                                   // exactly as wide as the column
        {latin26 + "b", std::string(23, 'a') + "..."},        // one letter too many
        {hangul13, hangul13},                                 // 13 wide letters fill it
        {hangul13 + "a", hangul13.substr(0, 11 * 3) + "..."}, // and are cut between letters
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScoreListItem::ShownName(c.name), c.shown) << c.name;
    }
}

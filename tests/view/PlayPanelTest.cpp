/*
 * Checks how a panel fits a grid of cards into its area, and how text width is estimated.
 * MakePanel registers a card template of the wanted size and activates a panel that uses it; a
 * test then sets the size and cell count itself and calls InitCellSize, or lets Calculate find
 * them. The expected cell sizes and offsets follow from the card's proportions and the margins.
 */
#include "ViewFixture.h"

#include "engine/Image.h"
#include "engine/ResourceStore.h"
#include "engine/World.h"
#include "view/PlayPanel.h"
#include "view/TextSizer.h"

namespace {

class PlayPanelTest : public ViewFixture {
protected:
    PlayPanel& MakePanel(Vector2 cardSize) {
        // The size is captured by value because the template function is kept and can run after
        // this call has returned.
        t.resources.RegisterTemplate("Test/Card", [cardSize](SceneObject& card) { card.Rect().sizeDelta = cardSize; });
        SceneObject& object = t.world.CreateObject("PlayPanel");
        // The panel stays inactive until CellPrefab is set, so activation already finds the card
        // template.
        object.SetActive(false);
        object.AddChild("DesignTimeCard");
        object.AddComponent<Image>();
        PlayPanel& panel = object.AddComponent<PlayPanel>();
        panel.CellPrefab = "Test/Card";
        object.SetActive(true);
        return panel;
    }
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(PlayPanelTest, LargestBoardInsideTheMarginsKeepingTheCardShapeCentred) {
    PlayPanel& panel = MakePanel({150.0f, 200.0f});
    // The child added at design time is gone once the panel has been activated.
    EXPECT_EQ(panel.Object().ChildCount(), 0u);
    EXPECT_EQ(panel.CellCount, CellCount::zero);
    panel.PanelSize = {700.0f, 700.0f};
    panel.CellCount = CellCount(4, 4);
    panel.InitCellSize();
    // Height is the tight side: 700 less two outer margins of 10 and three gaps of 10 leaves 650,
    // or 162.5 per cell. Width follows as 162.5 * 150 / 200 = 121.875. The board is then 517.5
    // wide, and half of the remaining 182.5 is the x offset.
    ExpectNear(panel.CellSize, {121.875f, 162.5f});
    ExpectNear(panel.Offset, {91.25f, 10.0f});
}

TEST_F(PlayPanelTest, SquareBoardWithoutGapsFillsThePanelButForTheOuterMargin) {
    PlayPanel& panel = MakePanel({100.0f, 100.0f});
    panel.InnerMargin = {0.0f, 0.0f};
    panel.OuterMargin = {12.0f, 12.0f};
    panel.PanelSize = {424.0f, 424.0f};
    panel.CellCount = CellCount(4, 4);
    panel.InitCellSize();
    // 424 less two margins of 12 leaves 400, or 100 for each of four cells.
    ExpectNear(panel.CellSize, {100.0f, 100.0f});
    ExpectNear(panel.Offset, {12.0f, 12.0f});
}

TEST_F(PlayPanelTest, CalculateTakesTheGameBoardTheParentsWidthAndItsOwnHeight) {
    SceneObject& screen = t.world.CreateObject("Screen");
    screen.Rect() = RectTransform::Stretch();
    PlayPanel& panel = MakePanel({150.0f, 200.0f});
    panel.Object().SetParent(&screen);
    panel.Object().Rect() = RectTransform::Box({0.0f, 0.0f}, {500.0f, 700.0f});
    panel.Calculate();
    EXPECT_EQ(panel.CellCount, CellCount(4, 4));
    // The width of 720 comes from the stretched parent, not from the panel's own 500.
    ExpectNear(panel.PanelSize, {720.0f, 700.0f});
}

TEST_F(PlayPanelTest, ChangeBackgroundShowsThePictureOnThePanel) {
    PlayPanel& panel = MakePanel({150.0f, 200.0f});
    const SpriteRef sprite = t.resources.LoadSprite("Sprites/Backgrounds/CellarMain");
    ASSERT_NE(sprite, nullptr);
    panel.ChangeBackground(sprite);
    EXPECT_EQ(panel.Object().GetComponent<Image>()->sprite, sprite);
}

TEST(TextSizerTest, EstimatesWidthFromCharactersAndFontSize) {
    EXPECT_FLOAT_EQ(TextSizer::PreferredWidth("", 20), 0.0f);
    // Two narrow characters at 0.55 em each: 2 * 0.55 * 20 = 22.
    EXPECT_FLOAT_EQ(TextSizer::PreferredWidth("AB", 20), 22.0f);
    // Hangul syllables are wide: one em each, three bytes each in UTF-8.
    EXPECT_FLOAT_EQ(TextSizer::PreferredWidth("\xEA\xB0\x80\xEB\x82\x98", 20), 40.0f);
}

}  // namespace

/*
 * Builds a small screen around a scrolling list and drives it with mouse presses, drags and arrow
 * buttons. Open registers an entry template and a screen template, instantiates the screen and
 * runs two frames, after which the first entry is selected. A gesture passes through the input and
 * the frame steps, and the list reports each new selection to NumberList, which records it. Tests
 * compare that record, the selected index and the scrollbar's value, mostly after the glide has
 * been given time to end.
 */
#include "support/TestWorld.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "scenes/ScrollList.h"
#include "ui/SceneObjectUtil.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A list of plain entries that records every selection change.
class NumberList : public ScrollList {
public:
    int entries = 5;
    // Pairs of previous and current index, in order. A previous index of -1 means nothing was
    // selected before.
    std::vector<std::pair<int, int>> changes;

protected:
    void InitContents(SceneObject& parent) override {
        for (int i = 0; i < entries; ++i) {
            GetWorld().Instantiate(ContentPrefab, &parent);
        }
    }
    void OnSelectionChanged(int prev, int current) override { changes.emplace_back(prev, current); }
};

class ScrollListTest : public ::testing::Test {
protected:
    static constexpr float kListWidth = 500.0f;

    void Open(int entries, bool withButtons = false) {
        // The flag is captured by value because the template runs later, when entries are
        // instantiated.
        t.resources.RegisterTemplate("Test/Entry", [this, withButtons](SceneObject& entry) {
            // The entry's own image lets the pointer through, so a press on a plain entry reaches
            // the list behind it.
            entry.AddComponent<Image>().raycastTarget = false;
            if (withButtons) {
                SceneObject& press = entry.AddChild("Press");
                // The button fills the whole entry and its image does take the pointer, so a drag
                // from the middle of the list starts on the button.
                press.Rect() = RectTransform::Stretch();
                press.AddComponent<Image>();
                press.AddComponent<Button>().onClick.Add([this] { ++clicks; });
            }
        });
        t.resources.RegisterTemplate("Test/Screen", [entries](SceneObject& root) {
            root.Rect() = RectTransform::Stretch();
            SceneObject& panel = root.AddChild("Panel");
            panel.Rect() = RectTransform::Box({0.0f, 0.0f}, {kListWidth, 600.0f});
            SceneObject& list = panel.AddChild("List");
            list.Rect() = RectTransform::Stretch();
            list.AddComponent<Image>();
            list.AddComponent<ScrollView>();
            list.AddChild("ListContent");
            panel.AddChild("Scrollbar").AddComponent<Scrollbar>();
            for (const char* name : {"Left", "Right"}) {
                SceneObject& arrow = root.AddChild(name);
                // At 320 to either side the 80 wide arrows reach from 280 to 360, clear of the 500
                // wide panel, which ends at 250.
                arrow.Rect() = RectTransform::Box({name[0] == 'L' ? -320.0f : 320.0f, 0.0f}, {80.0f, 160.0f});
                arrow.AddComponent<Image>();
                arrow.AddComponent<Button>();
            }
            auto& numbers = panel.AddComponent<NumberList>();
            // Both values are set before the first frame, as InitContents reads them when it fills
            // the list.
            numbers.entries = entries;
            numbers.ContentPrefab = "Test/Entry";
        });
        SceneObject* screen = t.world.Instantiate("Test/Screen");
        list = screen->GetComponentInChildren<NumberList>();
        left = SceneObjectUtil::FindComponentInChildren<Button>(screen, "Left");
        right = SceneObjectUtil::FindComponentInChildren<Button>(screen, "Right");
        t.Step(2);
    }

    Vector2 Centre() const { return t.world.CanvasRect().Center(); }

    // Presses the list, moves `dx` over `seconds` and lets go.
    void Drag(float dx, float seconds) {
        const Vector2 start = Centre();
        t.platform.Input().MouseDown(start);
        t.Step();
        // At 60 frames a second, less the one spent on the press: 0.05 seconds gives 3 - 1 = 2
        // moves, 2 seconds gives 119. At least one move is made, which also keeps the division
        // below from dividing by zero.
        const int frames = std::max(1, static_cast<int>(seconds * 60.0f) - 1);
        for (int i = 1; i <= frames; ++i) {
            t.platform.Input().MouseMove(start + Vector2{dx * static_cast<float>(i) / frames, 0.0f});
            t.Step();
        }
        // The same point as the last move, so letting go adds no distance of its own.
        t.platform.Input().MouseUp(start + Vector2{dx, 0.0f});
        t.Step();
    }

    void Settle() { t.StepSeconds(0.5f); }

    void Click(Button& arrow) {
        const Vector2 at = arrow.Object().WorldRect().Center();
        t.platform.Input().MouseDown(at);
        t.Step();
        t.platform.Input().MouseUp(at);
        t.Step();
    }

    TestWorld t;
    int clicks = 0;
    NumberList* list = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
};

TEST_F(ScrollListTest, SelectsTheFirstEntryAtTheFirstFrameAndShowsTheArrowsAtRest) {
    Open(5);
    EXPECT_EQ(list->Count(), 5);
    EXPECT_EQ(list->Selected, 0);
    // The first selection is reported like any other, once, as a change from -1 to 0.
    ASSERT_EQ(list->changes, (std::vector<std::pair<int, int>>{{-1, 0}}));
    EXPECT_TRUE(left->Object().IsActiveSelf());
    EXPECT_FALSE(left->interactable) << "nothing before the first entry";
    EXPECT_TRUE(right->interactable);
}

TEST_F(ScrollListTest, ArrowsStepOneEntryGlideThereAndStopAtTheEnds) {
    Open(5);
    Click(*right);
    EXPECT_EQ(list->Selected, 1);
    // The arrows are looked at before Settle, while the list is still moving.
    t.Step(2);
    EXPECT_FALSE(right->Object().IsActiveSelf()) << "arrows hide while the list glides";
    Settle();
    // Five entries leave four steps between 0 and 1, so entry 1 rests at 1 / 4 = 0.25.
    EXPECT_NEAR(list->GetScrollbar()->Value(), 0.25f, 0.01f);
    EXPECT_TRUE(right->Object().IsActiveSelf());

    // More presses than there are entries left: from entry 1 three of them reach entry 4, and the
    // other two must change nothing.
    for (int i = 0; i < 5; ++i) {
        Click(*right);
        Settle();
    }
    EXPECT_EQ(list->Selected, 4);
    EXPECT_FALSE(right->interactable);
    EXPECT_NEAR(list->GetScrollbar()->Value(), 1.0f, 0.01f);
    Click(*left);
    Settle();
    EXPECT_EQ(list->Selected, 3);
}

TEST_F(ScrollListTest, AFastSwipeMovesOneEntryAndASlowDragSnapsToTheNearest) {
    Open(5);
    // Starts from the middle entry, which leaves room to move both ways.
    list->ChangeInfoRegion(list->GetRatio(2));
    Settle();
    // Forgets the selections made on the way here, so the record below holds the drags alone.
    list->changes.clear();

    // 80 pixels in a few frames: a swipe to the left shows the next entry.
    Drag(-80.0f, 0.05f);
    EXPECT_EQ(list->Selected, 3);
    Settle();

    // 80 pixels over two seconds is 40 pixels a second: too slow for a swipe;
    // the entries followed the finger by 80 of 2000 pixels, so entry 3 stays nearest.
    Drag(80.0f, 2.0f);
    EXPECT_EQ(list->Selected, 3);
    Settle();
    EXPECT_NEAR(list->GetScrollbar()->Value(), 0.75f, 0.01f);

    // A slow drag over most of an entry snaps to the one it was dragged to.
    Drag(-400.0f, 2.0f);
    // 400 of the 500 pixels an entry is wide is 0.8 of an entry, past the halfway point, so entry
    // 4 is now the nearest.
    EXPECT_EQ(list->Selected, 4);
    // The slow drag of 80 pixels left no pair: snapping back to the selected entry is not a
    // change.
    EXPECT_EQ(list->changes, (std::vector<std::pair<int, int>>{{2, 3}, {3, 4}}));
}

TEST_F(ScrollListTest, ASwipeToTheRightShowsThePreviousEntryAndTheEntriesFollowTheScrollPosition) {
    Open(3);
    // Position 1 is the end of the list, entry 2 of the three.
    list->ChangeInfoRegion(1.0f);
    Settle();
    const SceneObject& last = *list->Content()->Child(2);
    EXPECT_NEAR(last.WorldRect().min.x, list->Object().WorldRect().min.x, 0.5f) << "the selected entry fills the view";

    Drag(120.0f, 0.1f);
    EXPECT_EQ(list->Selected, 1);
    Settle();
    EXPECT_NEAR(list->Content()->Child(1)->WorldRect().min.x, list->Object().WorldRect().min.x, 0.5f);
}

TEST_F(ScrollListTest, AButtonInAnEntryClicksOnATapAndLetsASwipeStartOnIt) {
    Open(3, true);
    // A drag of no distance is a plain tap: press, two still frames, release at the same point.
    Drag(0.0f, 0.05f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->Selected, 0);
    Drag(-150.0f, 0.05f);
    EXPECT_EQ(list->Selected, 1);
    EXPECT_EQ(clicks, 1) << "a swipe is no tap";
}

TEST_F(ScrollListTest, AListOfOneEntryIgnoresArrowsAndSwipes) {
    Open(1);
    EXPECT_EQ(list->changes, (std::vector<std::pair<int, int>>{{-1, 0}}));
    // The handlers are called directly because the arrows are disabled here and a click would not
    // test the list's own limits.
    list->OnRight();
    list->OnLeft();
    Drag(-200.0f, 0.05f);
    EXPECT_EQ(list->Selected, 0);
    EXPECT_EQ(list->changes.size(), 1u);
    EXPECT_FALSE(left->interactable);
    EXPECT_FALSE(right->interactable);
}

TEST_F(ScrollListTest, AnEmptyListSelectsNothing) {
    Open(0);
    EXPECT_EQ(list->Selected, -1);
    EXPECT_TRUE(list->changes.empty());
    // With no entries there is no index to step to, so the selection must stay at -1 and not
    // become 0.
    list->OnRight();
    EXPECT_EQ(list->Selected, -1);
}

}  // namespace

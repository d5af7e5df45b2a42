#include "support/TestWorld.h"

#include "engine/Animation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() : object(t.world.CreateObject("Card")), animation(object.AddComponent<Animation>()) {
        object.Rect().anchoredPosition = {5.0f, 5.0f};
        AnimationClip lunge;
        lunge.length = 0.4f;
        lunge.position = {{0.0f, {0.0f, 0.0f}}, {0.2f, {10.0f, 20.0f}}, {0.4f, {0.0f, 0.0f}}};
        animation.AddClip("Lunge", lunge);
        AnimationClip squash;
        squash.length = 0.2f;
        squash.scale = {{0.0f, {1.0f, 1.0f}}, {0.2f, {2.0f, 1.0f}}};
        animation.AddClip("Squash", squash);
    }

    void Frame(float seconds) { t.platform.StepFrame(t.world, seconds); }
    Vector2 Position() const { return object.Rect().anchoredPosition; }

    TestWorld t;
    SceneObject& object;
    Animation& animation;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(AnimationTest, UnknownClipChangesNothing) {
    EXPECT_FALSE(animation.Play("Missing"));
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.ClipLength(), 0.0f);
    Frame(0.1f);
    ExpectNear(Position(), {5.0f, 5.0f});
}

TEST_F(AnimationTest, PositionKeysAreLinearFromTheNextFrameAndTheClipStopsAtItsEnd) {
    ASSERT_TRUE(animation.Play("Lunge"));
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(animation.ClipLength(), 0.4f);
    // Nothing is applied before the first frame, so a driver can read the card's own place.
    ExpectNear(Position(), {5.0f, 5.0f});
    EXPECT_FALSE(animation.AppliedPosition().has_value());

    Frame(0.1f);
    ExpectNear(Position(), {5.0f, 10.0f});
    Frame(0.2f);
    ExpectNear(Position(), {5.0f, 10.0f});
    ExpectNear(*animation.AppliedPosition(), {5.0f, 10.0f});
    EXPECT_TRUE(animation.IsPlaying());
    Frame(0.15f);
    // Past the end: the last keys are applied and the clip stops.
    ExpectNear(Position(), {0.0f, 0.0f});
    EXPECT_FALSE(animation.IsPlaying());
    Frame(0.1f);
    ExpectNear(Position(), {0.0f, 0.0f});
}

TEST_F(AnimationTest, ScaleTrackMultipliesTheStartingScaleAndStopRestoresIt) {
    object.Rect().localScale = {0.5f, 0.5f};
    ASSERT_TRUE(animation.Play("Squash"));
    Frame(0.1f);
    ExpectNear(object.Rect().localScale, {0.75f, 0.5f});
    // A clip without a position track leaves the position alone.
    ExpectNear(Position(), {5.0f, 5.0f});
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
    ExpectNear(object.Rect().localScale, {0.5f, 0.5f});
}

TEST_F(AnimationTest, PauseHoldsTheClipAndResumeGoesOn) {
    ASSERT_TRUE(animation.Play("Lunge"));
    Frame(0.1f);
    animation.Pause();
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(animation.IsPaused());
    Frame(0.2f);
    EXPECT_FLOAT_EQ(animation.ClipTime(), 0.1f);
    animation.Resume();
    Frame(0.1f);
    ExpectNear(Position(), {10.0f, 20.0f});
}

TEST_F(AnimationTest, PlayingAgainRestartsFromTheStartAndKeepsTheOriginalScale) {
    object.Rect().localScale = {0.5f, 0.5f};
    ASSERT_TRUE(animation.Play("Squash"));
    Frame(0.1f);
    ASSERT_TRUE(animation.Play("Squash"));
    EXPECT_EQ(animation.ClipTime(), 0.0f);
    Frame(0.2f);
    // Full squash of the original scale, not of the half-squashed one.
    ExpectNear(object.Rect().localScale, {1.0f, 0.5f});
}

TEST_F(AnimationTest, SharedClipsPlayAndAddingAClipLeavesTheSharedTableAlone) {
    auto shared = std::make_shared<Animation::ClipTable>();
    AnimationClip rise;
    rise.length = 0.2f;
    rise.position = {{0.0f, {0.0f, 0.0f}}, {0.2f, {0.0f, 40.0f}}};
    shared->emplace("Rise", rise);
    Animation& other = t.world.CreateObject("Other").AddComponent<Animation>();
    other.ShareClips(shared);
    animation.ShareClips(shared);
    EXPECT_FALSE(animation.HasClip("Lunge"));  // the clips added before are replaced

    ASSERT_TRUE(animation.Play("Rise"));
    Frame(0.1f);
    ExpectNear(Position(), {0.0f, 20.0f});
    // Adding copies the table; the playing clip goes on from the copy.
    AnimationClip fall = rise;
    fall.position[1].value = {0.0f, -40.0f};
    animation.AddClip("Fall", fall);
    EXPECT_TRUE(animation.IsPlaying());
    Frame(0.05f);
    ExpectNear(Position(), {0.0f, 30.0f});
    EXPECT_TRUE(animation.HasClip("Fall"));
    EXPECT_FALSE(other.HasClip("Fall"));
    EXPECT_EQ(shared->size(), 1u);

    // Replacing the clip that plays stops it instead of leaving it on the old keys.
    animation.AddClip("Rise", fall);
    EXPECT_FALSE(animation.IsPlaying());
    ASSERT_TRUE(other.Play("Rise"));
    EXPECT_FLOAT_EQ(shared->at("Rise").position[1].value.y, 40.0f);
}

// Plays "Rise" on `player` from its own update, once.
class ClipStarter : public Component {
public:
    Animation* player = nullptr;

protected:
    void OnUpdate() override {
        if (player) {
            player->Play("Rise");
            player = nullptr;
        }
    }
};

// A player idles between clips; one started by another component's update
// still advances in the same frame exactly when that component comes first
// in the update pass, as it did when idle players were walked too.
TEST(AnimationPassTest, AClipStartedByAnEarlierUpdateAdvancesInThatFrameByALaterOneFromTheNext) {
    for (const bool starterFirst : {true, false}) {
        SCOPED_TRACE(starterFirst ? "starter first" : "player first");
        TestWorld t;
        // The update pass runs its members in the order they were added.
        SceneObject& object = t.world.CreateObject("Card");
        ClipStarter* starter = starterFirst ? &object.AddComponent<ClipStarter>() : nullptr;
        Animation& player = object.AddComponent<Animation>();
        if (!starter) {
            starter = &object.AddComponent<ClipStarter>();
        }
        starter->player = &player;
        AnimationClip rise;
        rise.length = 1.0f;
        rise.position = {{0.0f, {0.0f, 0.0f}}, {1.0f, {0.0f, 100.0f}}};
        player.AddClip("Rise", rise);

        t.platform.StepFrame(t.world, 0.25f);
        EXPECT_FLOAT_EQ(player.ClipTime(), starterFirst ? 0.25f : 0.0f);
        t.platform.StepFrame(t.world, 0.25f);
        EXPECT_FLOAT_EQ(player.ClipTime(), starterFirst ? 0.5f : 0.25f);
        EXPECT_TRUE(player.IsPlaying());
    }
}

TEST_F(AnimationTest, AnIdlePlayerSwitchedOffAndOnPlaysWhenToldAndPausedOneStaysStill) {
    Frame(0.1f);
    animation.SetEnabled(false);
    animation.SetEnabled(true);
    ASSERT_TRUE(animation.Play("Lunge"));
    Frame(0.1f);
    ExpectNear(Position(), {5.0f, 10.0f});
    animation.Pause();
    animation.SetEnabled(false);
    animation.SetEnabled(true);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(animation.ClipTime(), 0.1f);
    animation.Resume();
    Frame(0.1f);
    EXPECT_FLOAT_EQ(animation.ClipTime(), 0.2f);
}

}  // namespace

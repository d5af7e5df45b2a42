/*
 * Checks the timing of two on-screen messages: a banner that queues requests and waits for a tap,
 * and a short notice that fades by itself. Each fixture creates its message from the effect
 * template, and the tests advance the world in frames of 0.02 s and read opacity, text and
 * visibility at chosen moments. The frame counts are picked to land just before or after a change
 * of phase, so they depend on the durations given to the messages.
 */
#include "ViewFixture.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "view/EffectTemplates.h"
#include "view/ImageMessage.h"
#include "view/SystemMessage.h"

namespace {

class ImageMessageTest : public ViewFixture {
protected:
    ImageMessageTest() {
        SceneObject* object = t.world.Instantiate(EffectTemplates::kImageMessage);
        message = object->GetComponent<ImageMessage>();
        message->Hide();
    }

    // A banner with a cycle of 0.1 + 0.2 + 0.1 = 0.4 s. The frame counts in the tests rest on
    // these values.
    static ImageMessageParam Banner(const char* text) {
        ImageMessageParam param(nullptr, text);
        param.UpSec = 0.1f;
        param.OnSec = 0.2f;
        param.DownSec = 0.1f;
        param.OffsetText = -180.0f;
        return param;
    }
    // An empty string stands for no current banner.
    std::string Shown() const { return message->Current() ? message->Current()->Text : std::string(); }
    void Tap() const { message->Object().FindChild("Catcher")->GetComponent<Button>()->onClick.Invoke(); }
    const Text& Label() const { return *message->Object().FindChild("Text")->GetComponent<Text>(); }

    ImageMessage* message = nullptr;
};

TEST_F(ImageMessageTest, ShowsTheRequestAndHoldsAfterUpAndOnUntilTapped) {
    message->Push(Banner("first"));
    EXPECT_TRUE(message->Object().IsActiveSelf());
    EXPECT_EQ(Label().text, "first");
    EXPECT_FLOAT_EQ(Label().Object().Rect().anchoredPosition.y, -180.0f);
    Steps(3);  // 0.06 s of a 0.1 s rise
    // 0.06 / 0.1 gives an opacity of 0.6, as the rise is linear.
    EXPECT_NEAR(Label().color.a, 0.6f, 1e-3f);
    // 23 frames make 0.46 s, longer than the whole 0.4 s cycle, so only the wait for a tap keeps
    // the banner up.
    Steps(20);
    const float held = Label().color.a;
    EXPECT_GT(held, 0.5f);
    Steps(200);
    EXPECT_EQ(Shown(), "first");
    EXPECT_FLOAT_EQ(Label().color.a, held);
    Tap();
    // 0.12 s, enough for the fade of 0.1 s.
    Steps(6);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(message->Object().IsActiveSelf());
}

// A tap cannot skip the banner at once, but it is not lost: it closes the
// banner once half the cycle has passed, without a second tap.
TEST_F(ImageMessageTest, ATapInTheFirstHalfOfTheCycleClosesTheBannerOnceItMay) {
    message->Push(Banner("first"));
    Steps(5);  // 0.1 s of a 0.4 s cycle
    Tap();
    Steps(4);  // 0.18 s: not half the cycle yet
    EXPECT_EQ(Shown(), "first");
    EXPECT_FLOAT_EQ(Label().color.a, 1.0f) << "still fully shown";
    Steps(12);  // past half the cycle, then its fade
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(message->Object().IsActiveSelf());
}

// The hint shows only while the banner waits for a tap; every part fades
// with the banner from its own opacity.
TEST_F(ImageMessageTest, TheHintShowsWhileItWaitsAndEveryPartFadesWithIt) {
    ImageMessageParam banner = Banner("first");
    banner.Hint = "tap";
    const SceneObject& hint = *message->Object().FindChild("Hint");
    const Image& shade = *message->Object().FindChild("Shade")->GetComponent<Image>();
    message->Push(banner);
    Steps(3);  // 0.06 s of a 0.1 s rise
    EXPECT_FALSE(hint.IsActiveSelf());
    // The shade's own opacity is 0.55, scaled by the banner's 0.6 at this moment.
    EXPECT_NEAR(shade.color.a, 0.55f * 0.6f, 1e-3f);
    Steps(20);
    EXPECT_TRUE(message->IsHolding());
    EXPECT_TRUE(hint.IsActiveSelf());
    EXPECT_EQ(hint.GetComponent<Text>()->text, "tap");
    Tap();
    Steps(1);
    EXPECT_FALSE(hint.IsActiveSelf()) << "closing: no more hint";
}

TEST_F(ImageMessageTest, SecondBannerWaitsUntilTheFirstWasTappedAndFaded) {
    message->Push(Banner("first"));
    message->Push(Banner("second"));
    // The first banner is shown at once and does not count as queued.
    EXPECT_EQ(message->QueueSize(), 1u);
    Steps(100);
    EXPECT_EQ(Shown(), "first");
    Tap();
    Steps(6);
    // The next banner starts without another call, and the object stays active in between.
    EXPECT_EQ(Shown(), "second");
    EXPECT_EQ(message->QueueSize(), 0u);
    EXPECT_TRUE(message->Object().IsActiveSelf());
}

TEST_F(ImageMessageTest, ShowOverAHeldBannerStartsItsFadeAgain) {
    message->Push(Banner("first"));
    Steps(100);  // held for a tap
    // Unlike Push, Show does not wait its turn: it replaces the held banner and starts the rise
    // from zero opacity. The first banner does not come back after the tap.
    message->Show(Banner("second"));
    EXPECT_FLOAT_EQ(Label().color.a, 0.0f);
    Steps(3);
    EXPECT_NEAR(Label().color.a, 0.6f, 1e-3f);
    Steps(100);
    EXPECT_EQ(Shown(), "second");
    Tap();
    Steps(6);
    EXPECT_EQ(Shown(), "");
}

TEST_F(ImageMessageTest, HideKeepsTheQueue) {
    message->Push(Banner("first"));
    message->Push(Banner("second"));
    // Hiding drops the current banner but does not start the next one, which stays queued.
    message->Hide();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(message->QueueSize(), 1u);
}

class SystemMessageTest : public ViewFixture {
protected:
    SystemMessageTest() {
        SceneObject* object = t.world.Instantiate(EffectTemplates::kSystemMessage);
        message = object->GetComponent<SystemMessage>();
        background = object->GetComponent<Image>();
        text = object->GetComponentInChildren<Text>();
        // Taken before any message is shown, because the fade changes the background's opacity and
        // the tests need the original as their measure.
        backgroundAlpha = background->color.a;
    }

    SystemMessage* message = nullptr;
    Image* background = nullptr;
    Text* text = nullptr;
    float backgroundAlpha = 0.0f;
};

TEST_F(SystemMessageTest, FullForItsTimeThenFadesThenHides) {
    message->Show("blocked", Color{1.0f, 0.0f, 0.0f, 1.0f}, 1.5f);
    EXPECT_EQ(text->text, "blocked");
    EXPECT_EQ(text->color.r, 1.0f);
    EXPECT_EQ(text->color.g, 0.0f);
    Steps(74);  // 1.48 s
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    EXPECT_FLOAT_EQ(background->color.a, backgroundAlpha);
    Steps(8);  // 1.64 s: half-way through the fade
    EXPECT_GT(text->color.a, 0.3f);
    EXPECT_LT(text->color.a, 0.7f);
    // Text and background fade in the same proportion, each from its own opacity.
    EXPECT_NEAR(background->color.a / backgroundAlpha, text->color.a, 1e-4f);
    EXPECT_TRUE(message->Object().IsActiveSelf());
    Steps(10);  // 1.84 s
    EXPECT_FALSE(message->Object().IsActiveSelf());
}

TEST_F(SystemMessageTest, ShowDuringTheFadeRestartsTheFullTime) {
    message->Show("one", Color::White(), 1.5f);
    // 1.64 s, already within the fade.
    Steps(82);
    message->Show("two", Color::White(), 1.5f);
    // 1.48 s after the second call and 3.12 s after the first. The full opacity shows that the
    // time was counted afresh.
    Steps(74);
    EXPECT_EQ(text->text, "two");
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    EXPECT_TRUE(message->Object().IsActiveSelf());
}

}  // namespace

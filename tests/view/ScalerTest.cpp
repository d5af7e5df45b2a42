/*
 * Drives three small animation components on one object and checks its scale or colour after
 * frames of chosen length. The fixture gives the object a scale of 2 rather than 1, so a component
 * that ignored the starting scale would be noticed. Components that read their settings on
 * activation are added while the object is inactive, then shown. Frame passes one delta of any
 * length, while Steps runs fixed steps.
 */
#include "ViewFixture.h"

#include "engine/Image.h"
#include "engine/World.h"
#include "view/Blinker.h"
#include "view/RotatorY.h"
#include "view/Scaler.h"

namespace {

class ScalerTest : public ViewFixture {
protected:
    // The base class is built first, so the world exists when the reference is bound.
    ScalerTest() : object(t.world.CreateObject("Badge")) { object.Rect().localScale = {2.0f, 2.0f}; }

    float ScaleX() const { return object.Rect().localScale.x; }

    SceneObject& object;
};

TEST_F(ScalerTest, PopsFromTheRememberedScaleToThePeakAndBackThenSwitchesOff) {
    Scaler& scaler = object.AddComponent<Scaler>();
    scaler.ScaleSetting = Updater(0.1f, 0.0f, 0.1f);
    // A factor on the starting scale: the peak is 2 * 1.5 = 3, and halfway up it is 2 * 1.25 =
    // 2.5.
    scaler.Scale = 1.5f;
    EXPECT_FALSE(scaler.IsEnabled());
    // A frame before StartUpdate must leave the scale alone.
    Frame(0.1f);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);

    scaler.StartUpdate();
    EXPECT_TRUE(scaler.IsEnabled());
    Frame(0.05f);
    EXPECT_NEAR(ScaleX(), 2.5f, 1e-4f);
    Frame(0.05f);
    EXPECT_NEAR(ScaleX(), 3.0f, 1e-4f);
    Frame(0.05f);
    EXPECT_NEAR(ScaleX(), 2.5f, 1e-4f);
    // Brings the total to 0.25 s, past the 0.2 s cycle, so the remembered scale must be restored
    // exactly and not left at the last blended value.
    Frame(0.1f);
    EXPECT_FALSE(scaler.IsEnabled());
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(object.Rect().localScale.y, 2.0f);
}

TEST_F(ScalerTest, PopOnAHiddenObjectWaitsUntilItIsShownAndGoesOnFromThere) {
    Scaler& scaler = object.AddComponent<Scaler>();
    scaler.ScaleSetting = Updater(0.1f, 0.0f, 0.1f);
    scaler.Scale = 1.5f;
    object.SetActive(false);
    scaler.StartUpdate();
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    // The request is kept while the object is hidden, but its clock has not moved.
    EXPECT_TRUE(scaler.IsEnabled());

    object.SetActive(true);
    Frame(0.05f);
    EXPECT_NEAR(ScaleX(), 2.5f, 1e-4f);
    // Hidden halfway, it stands still, and finishes once shown again.
    object.SetActive(false);
    Frame(0.05f);
    EXPECT_NEAR(ScaleX(), 2.5f, 1e-4f);
    object.SetActive(true);
    Frame(0.05f);
    EXPECT_NEAR(ScaleX(), 3.0f, 1e-4f);
    // The visible time is now 0.25 s; the hidden frames do not count towards it.
    Frame(0.15f);
    EXPECT_FALSE(scaler.IsEnabled());
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);

    // Started again while shown, it pops at once.
    scaler.StartUpdate();
    Frame(0.05f);
    EXPECT_NEAR(ScaleX(), 2.5f, 1e-4f);
}

TEST_F(ScalerTest, BlinkerFadesBetweenClearAndTheCreationColourForever) {
    auto& image = object.AddComponent<Image>();
    image.color = Color{1.0f, 0.5f, 0.0f, 0.8f};
    object.SetActive(false);
    Blinker& blinker = object.AddComponent<Blinker>();
    blinker.InSec = blinker.OnSec = blinker.OutSec = 0.1f;
    object.SetActive(true);
    EXPECT_EQ(image.color, Color::Clear());
    Frame(0.05f);
    EXPECT_NEAR(image.color.a, 0.4f, 1e-4f);
    // Green is already at its full 0.5 while alpha is halfway, so the fade works on alpha alone.
    EXPECT_FLOAT_EQ(image.color.g, 0.5f);
    // At 0.15 s the cycle is in its on phase, which runs from 0.1 to 0.2 s.
    Frame(0.1f);
    EXPECT_NEAR(image.color.a, 0.8f, 1e-4f);
    Frame(0.3f);  // one whole cycle later: the same point
    EXPECT_NEAR(image.color.a, 0.8f, 1e-3f);
}

TEST_F(ScalerTest, RotatorSpinsAtItsRateAndStandsStillWithoutOne) {
    RotatorY& still = t.world.CreateObject("Still").AddComponent<RotatorY>();
    // With no rate set the component switches itself off.
    EXPECT_FALSE(still.IsEnabled());

    object.SetActive(false);
    RotatorY& rotator = object.AddComponent<RotatorY>();
    rotator.DegreePerSec = 90.0f;
    object.SetActive(true);
    Steps(50);  // one second of fixed steps
    EXPECT_NEAR(rotator.AngleY(), 90.0f, 1e-2f);
    // Seen edge-on at 90 degrees.
    EXPECT_NEAR(ScaleX(), 0.0f, 1e-3f);
}

}  // namespace

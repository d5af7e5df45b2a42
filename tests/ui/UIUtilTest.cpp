/*
 * Checks the helpers that enable controls, set alpha and text, show or hide objects and find a
 * dialog. The fixture supplies a new world with a bare panel, and a test builds the tree it needs
 * below it. No test steps a frame, so the effects must show as soon as a helper returns. Several
 * helpers take either an object or one of its components, and the tests mix both forms.
 */
#include "support/TestWorld.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "ui/UIUtil.h"

#include <gtest/gtest.h>

namespace {

class UIUtilTest : public ::testing::Test {
protected:
    TestWorld t;
    SceneObject& panel = t.world.CreateObject("Panel");
};

// The walk stops at an inactive child. UnderHidden's own flag is still on, yet its button keeps
// its state because its parent is hidden.
TEST_F(UIUtilTest, SetEnableReachesTheObjectAndItsActiveChildrenOnly) {
    auto& own = panel.AddComponent<Button>();
    SceneObject& shown = panel.AddChild("Shown");
    auto& shownToggle = shown.AddComponent<Toggle>();
    auto& nested = shown.AddChild("Nested").AddComponent<Button>();
    SceneObject& hidden = panel.AddChild("Hidden");
    auto& hiddenButton = hidden.AddComponent<Button>();
    auto& underHidden = hidden.AddChild("UnderHidden").AddComponent<Button>();
    hidden.SetActive(false);

    UIUtil::SetEnable(own, false);
    EXPECT_FALSE(own.interactable);
    EXPECT_FALSE(shownToggle.interactable);
    EXPECT_FALSE(nested.interactable);
    EXPECT_TRUE(hiddenButton.interactable);
    EXPECT_TRUE(underHidden.interactable);

    // Passing the object reaches the same controls as passing its button did.
    UIUtil::SetEnable(panel, true);
    EXPECT_TRUE(own.interactable);
    EXPECT_TRUE(nested.interactable);
}

// The active check applies to children, not to the object passed in, so a panel can be set up
// before it is shown.
TEST_F(UIUtilTest, SetEnableWorksOnAHiddenObject) {
    auto& button = panel.AddComponent<Button>();
    panel.SetActive(false);
    UIUtil::SetEnable(panel, false);
    EXPECT_FALSE(button.interactable);
}

TEST_F(UIUtilTest, SetAlphaKeepsColourAndLeavesChildrenAlone) {
    auto& image = panel.AddComponent<Image>();
    image.color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto& text = panel.AddComponent<Text>();
    auto& childImage = panel.AddChild("Child").AddComponent<Image>();

    UIUtil::SetAlpha(image, 0.5f);
    EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // The call named the image, but the Text on the same object fades with it; its red, green and
    // blue stay as they were.
    EXPECT_EQ(text.color, Color::White().WithAlpha(0.5f));
    EXPECT_EQ(childImage.color, Color::White());
}

// Caption lies deeper than Label but comes earlier depth first, since Icon's subtree is searched
// before the next child. A search level by level would fill Label instead.
TEST_F(UIUtilTest, SetTextFillsTheFirstTextDepthFirst) {
    auto& button = panel.AddComponent<Button>();
    SceneObject& icon = panel.AddChild("Icon");
    icon.AddComponent<Image>();
    auto& first = icon.AddChild("Caption").AddComponent<Text>();
    auto& second = panel.AddChild("Label").AddComponent<Text>();

    UIUtil::SetText(button, "Play");
    EXPECT_EQ(first.text, "Play");
    EXPECT_EQ(second.text, "");

    SceneObject& bare = t.world.CreateObject("Bare");
    UIUtil::SetText(bare, "nothing to fill");
    // Without a Text the call does nothing; in particular it does not create one.
    EXPECT_EQ(bare.GetComponentInChildren<Text>(), nullptr);
}

TEST_F(UIUtilTest, VisibilityIsTheObjectsOwnFlag) {
    SceneObject& child = panel.AddChild("Child");
    auto& image = child.AddComponent<Image>();
    panel.SetActive(false);
    // The parent is hidden, so the child is not on screen, but its own flag is still on and that
    // is what counts.
    EXPECT_TRUE(UIUtil::IsVisible(child));

    // Given a component, the helper flips the active flag of its object, not a state of the
    // component.
    UIUtil::ToggleVisible(image);
    EXPECT_FALSE(UIUtil::IsVisible(image));
    EXPECT_FALSE(child.IsActiveSelf());
    UIUtil::ToggleVisible(child);
    EXPECT_TRUE(child.IsActiveSelf());
    UIUtil::SetVisible(image, false);
    EXPECT_FALSE(child.IsActiveSelf());
    UIUtil::SetVisible(panel, true);
    EXPECT_TRUE(UIUtil::IsVisible(panel));
}

struct Dialog : Component {};

TEST_F(UIUtilTest, FindDialogAnswersTheOnlyInstanceInTheLoadedScenes) {
    EXPECT_EQ(UIUtil::FindDialog<Dialog>(t.world), nullptr);

    SceneObject& hidden = panel.AddChild("Dialog");
    auto& dialog = hidden.AddComponent<Dialog>();
    hidden.SetActive(false);
    // Being hidden does not exclude a dialog from the lookup.
    EXPECT_EQ(UIUtil::FindDialog<Dialog>(t.world), &dialog);

    // An object taken out of the scene no longer counts.
    SceneObject& holder = t.world.CreateObject("Holder");
    holder.AddChild("Loose").AddComponent<Dialog>();
    const auto loose = holder.DetachChildren();
    // Had the detached one been counted, there would be two and the answer would be null, as at
    // the end of this test.
    EXPECT_EQ(UIUtil::FindDialog<Dialog>(t.world), &dialog);

    // Objects on the persistent root belong to a loaded scene too.
    SceneObject& root = t.world.CreateObject("Root");
    root.AddComponent<Dialog>();
    root.DontDestroyOnLoad();
    // With two instances the lookup answers null rather than picking one of them.
    EXPECT_EQ(UIUtil::FindDialog<Dialog>(t.world), nullptr);
}

}  // namespace

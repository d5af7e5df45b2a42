/*
 * Builds small scene trees, turns them into draw commands for a 360 x 640 output and checks the
 * commands and the digest, without a window. The trees are laid out in canvas units with y growing
 * upwards, while the commands are in pixels counted from the top, so most expected numbers are
 * halved and y is flipped. Changes to the tree show up only after the next Build, so each test
 * edits first, builds, and then reads Commands() or Digest().
 */
#include "support/TestWorld.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "platform/sdl/DrawListBuilder.h"

#include <gtest/gtest.h>

namespace {

// A 720 x 1280 canvas shown on 360 x 640 pixels: half a pixel per canvas unit.
constexpr Vector2 kOutput{360.0f, 640.0f};

TEST(DrawListBuilderTest, DrawsVisibleGraphicsInTreeOrderInPixelsFromTheTop) {
    TestWorld t;
    SceneObject& panel = t.world.CreateObject("Panel");
    // The box is placed from the canvas centre: 640 + 540 = 1180, give or take 100, spans 1080 to
    // 1280 and so touches the top edge, which is pixel row 0.
    panel.Rect() = RectTransform::Box({0.0f, 540.0f}, {720.0f, 200.0f});  // the top 200 units
    panel.AddComponent<Image>().cornerRadius = 20.0f;
    SceneObject& label = panel.AddChild("Label");
    label.Rect() = RectTransform::Stretch();
    label.Rect().localScale = {2.0f, 2.0f};
    label.AddComponent<Text>().text = "12";
    // This child and the next three each drop out for a different reason: inactive object,
    // disabled component, fully clear colour, empty text. Only the panel and its label are left to
    // make two commands.
    panel.AddChild("Hidden").AddComponent<Image>();
    panel.FindChild("Hidden")->SetActive(false);
    panel.AddChild("Off").AddComponent<Image>().SetEnabled(false);
    panel.AddChild("Clear").AddComponent<Image>().color = Color::Clear();
    panel.AddChild("Empty").AddComponent<Text>();

    DrawListBuilder builder;
    builder.Build(t.world, kOutput);
    const auto& commands = builder.Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, DrawCommand::eKind::Box);
    EXPECT_FLOAT_EQ(commands[0].rect.y, 0.0f);
    EXPECT_FLOAT_EQ(commands[0].rect.h, 100.0f);
    EXPECT_FLOAT_EQ(commands[0].cornerRadius, 10.0f);
    EXPECT_EQ(commands[1].kind, DrawCommand::eKind::Label);
    EXPECT_EQ(commands[1].text, "12");
    EXPECT_EQ(commands[1].fontPixels, 16);  // 32 units at half a pixel each, before the scale
    EXPECT_FLOAT_EQ(commands[1].scaleX, 2.0f);
    // The label stretches over the 720-unit panel, which is 360 pixels, and its scale of 2 doubles
    // that.
    EXPECT_FLOAT_EQ(commands[1].rect.w, 720.0f);  // scaled about its centre
}

TEST(DrawListBuilderTest, UnusableControlsAreDimmedAndScrollViewsClip) {
    TestWorld t;
    SceneObject& button = t.world.CreateObject("Button");
    button.AddComponent<Image>();
    button.AddComponent<Button>().interactable = false;
    button.AddChild("Label").AddComponent<Text>().text = "Revive";
    SceneObject& list = t.world.CreateObject("List");
    list.Rect() = RectTransform::Box({0.0f, 0.0f}, {200.0f, 200.0f});
    list.AddComponent<ScrollView>();
    SceneObject& entry = list.AddChild("Entry");
    // The entry is wider than its list on purpose: the clip must come from the list, 200 units or
    // 100 pixels, and not from the entry's 600.
    entry.Rect() = RectTransform::Box({0.0f, 0.0f}, {600.0f, 50.0f});
    entry.AddComponent<Image>();

    DrawListBuilder builder;
    builder.Build(t.world, kOutput);
    const auto& commands = builder.Commands();
    // The list has no graphic of its own, so the indices are 0 for the button's image, 1 for its
    // label and 2 for the entry.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_LT(commands[0].color.r, 1.0f);
    EXPECT_LT(commands[1].color.r, 1.0f) << "the control's own label dims with it";
    EXPECT_FALSE(commands[0].clipped);
    EXPECT_TRUE(commands[2].clipped);
    EXPECT_FLOAT_EQ(commands[2].clip.w, 100.0f);
    EXPECT_FLOAT_EQ(commands[2].color.r, 1.0f);
}

TEST(DrawListBuilderTest, DigestChangesExactlyWhenTheFrameWould) {
    TestWorld t;
    SceneObject& object = t.world.CreateObject("Label");
    Text& text = object.AddComponent<Text>();
    text.text = "3";
    DrawListBuilder builder;
    builder.Build(t.world, kOutput);
    const auto first = builder.Digest();
    builder.Build(t.world, kOutput);
    EXPECT_EQ(builder.Digest(), first);

    text.text = "2";
    builder.Build(t.world, kOutput);
    const auto changed = builder.Digest();
    EXPECT_NE(changed, first);
    text.color.a = 0.5f;
    builder.Build(t.world, kOutput);
    EXPECT_NE(builder.Digest(), changed);
    object.Rect().anchoredPosition.x += 1.0f;
    // The object has moved, but no Build has run since, so this is still the digest of the
    // half-transparent frame.
    const auto beforeMove = builder.Digest();
    builder.Build(t.world, kOutput);
    EXPECT_NE(builder.Digest(), beforeMove);
}

}  // namespace

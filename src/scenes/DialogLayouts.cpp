/*
 * Assembles the shared dialogs, the tutorial sheet and the status line from UiKit parts. Each
 * builder makes a container under the given parent, fills it with named children, adds the
 * controlling component last, when those children exist, and returns the container. Positions are
 * measured from the centre of the box unless a rect sets other anchors, with y growing upwards.
 * Texts set at run time are left empty here.
 */
#include "scenes/DialogLayouts.h"

#include "core/LanguageSelect.h"
#include "core/LanguageSelectDialog.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "scenes/MainDialog.h"
#include "scenes/Tutorial.h"
#include "scenes/UiKit.h"
#include "scenes/VersionStatus.h"

namespace {

SpriteRef UiSprite(SceneObject& object, const char* path) { return object.GetWorld().Resources().LoadSprite(path); }

// A strip across `parent` at height `y` (from its centre) of height `height`, less the margins.
RectTransform Row(float y, float height, float margin = UiStyle::Margin) {
    // The anchors span the parent's width, so sizeDelta.x is what gets taken off it: a margin of
    // 60 in a 620 wide box leaves a strip of 500.
    RectTransform rect;
    rect.anchorMin = {0.0f, 0.5f};
    rect.anchorMax = {1.0f, 0.5f};
    rect.anchoredPosition = {0.0f, y};
    rect.sizeDelta = {-2.0f * margin, height};
    return rect;
}

}  // namespace

SceneObject& DialogLayouts::BuildMainDialog(SceneObject& parent) {
    SceneObject& frame = UiKit::DialogFrame(parent, "MainDialog", {620.0f, 480.0f});
    SceneObject& box = UiKit::DialogBox(frame);
    // In the 480 high box the subject covers 135 to 205 and the text -70 to 130, which leaves the
    // lower part to the two buttons centred at -160.
    Text& subject = UiKit::Label(box, "Subject", Row(170.0f, 70.0f), UiStyle::HeadingSize);
    subject.bold = true;
    UiKit::Label(box, "Text", Row(30.0f, 200.0f), UiStyle::BodySize);
    UiKit::BigButton(box, "Yes", {-150.0f, -160.0f}, UiStyle::DialogButtonSize, UiStyle::Primary);
    UiKit::BigButton(box, "No", {150.0f, -160.0f}, UiStyle::DialogButtonSize, UiStyle::Secondary);
    frame.AddComponent<MainDialog>();
    return frame;
}

SceneObject& DialogLayouts::BuildLanguageDialog(SceneObject& parent) {
    // Tall enough that the opened list of both languages stays inside the
    // box and clear of the apply button (the list opens at once on a first launch).
    SceneObject& frame = UiKit::DialogFrame(parent, "LanguageDialog", {620.0f, 720.0f});
    SceneObject& box = UiKit::DialogBox(frame);
    // The control covers 110 to 230. Two options of the same 120 height reach down to -130, while
    // the apply button, centred at -260 and 120 high, starts at -200. A third option would reach
    // -250 and cover part of the button.
    Dropdown& dropdown = UiKit::DropdownList(box, "Language", Row(170.0f, 120.0f, 60.0f));
    dropdown.Object().AddComponent<LanguageSelect>();
    // The icon button is tinted through the Image on its own object; the chain relies on
    // IconButton having put one there.
    UiKit::IconButton(box, "Apply", {0.0f, -260.0f}, UiSprite(box, "Sprites/UI/Apply"), {}, {300.0f, 120.0f})
        .Object()
        .GetComponent<Image>()
        ->color = UiStyle::Primary;
    AddCloseButton(box);
    frame.AddComponent<LanguageSelectDialog>();
    return frame;
}

SceneObject& DialogLayouts::BuildTutorial(SceneObject& parent) {
    SceneObject& sheet = parent.AddChild("Tutorial");
    sheet.Rect() = RectTransform::Stretch();
    Image& scrim = sheet.AddComponent<Image>();
    scrim.color = UiStyle::Scrim;

    RectTransform boxRect = RectTransform::Stretch();
    // Takes one margin off each side, and a further 40 off both the top and the bottom.
    boxRect.sizeDelta = {-2.0f * UiStyle::Margin, -2.0f * UiStyle::Margin - 80.0f};
    SceneObject& box = UiKit::Panel(sheet, "Box", boxRect).Object();
    // Taps on the sheet land here and do nothing, so the board behind stays untouched.
    Image& touch = UiKit::Panel(box, "Touch", RectTransform::Stretch(), Color::Clear());
    // Touch is added before the picture, the lines, the switch and Close, so those are drawn over
    // it.
    touch.Object().AddComponent<Button>();

    UiKit::Picture(box, "Image", RectTransform::Box({0.0f, 420.0f}, {200.0f, 200.0f}),
                   UiSprite(box, "Sprites/UI/Tutorial"));
    // Each page line wraps to up to four lines, so each gets a row of that height.
    constexpr int kTexts = 5;
    // Names count from 1 while i counts from 0: "Text1" is centred at 250 and "Text5" at -270.
    // Rows are 124 high at a pitch of 130, so the last one ends at -332, just above the switch,
    // whose top is at -342. A sixth row would run into it.
    for (int i = 0; i < kTexts; ++i) {
        Text& line = UiKit::Label(box, "Text" + std::to_string(i + 1), Row(250.0f - 130.0f * i, 124.0f, 36.0f),
                                  UiStyle::BodySize - 10, UiStyle::TextOnDark, Text::eAlign::Left);
        line.wrap = true;
    }
    UiKit::Switch(box, "DoNotShowAgain", Row(-390.0f, 96.0f, 48.0f));
    UiKit::IconButton(box, "Close", {0.0f, -495.0f}, UiSprite(box, "Sprites/UI/Close"), {}, {300.0f, 100.0f})
        .Object()
        .GetComponent<Image>()
        ->color = UiStyle::Primary;
    sheet.AddComponent<Tutorial>();
    return sheet;
}

SceneObject& DialogLayouts::BuildStatusLine(SceneObject& parent) {
    SceneObject& line = parent.AddChild("VersionStatus");
    RectTransform rect;
    // Anchored to the bottom edge with the pivot on its own lower side, so the strip covers 12 to
    // 52 above the screen's edge.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {0.0f, 12.0f};
    rect.sizeDelta = {-2.0f * UiStyle::Margin, 40.0f};
    line.Rect() = rect;
    // Both labels fill the same strip; their opposite alignment alone keeps them apart.
    UiKit::Label(line, "Version", RectTransform::Stretch(), UiStyle::SmallSize, UiStyle::TextMuted, Text::eAlign::Left);
    UiKit::Label(line, "Status", RectTransform::Stretch(), UiStyle::SmallSize, UiStyle::TextMuted, Text::eAlign::Right);
    line.AddComponent<VersionStatus>();
    return line;
}

void DialogLayouts::AddCloseButton(SceneObject& box) {
    Button& close = UiKit::IconButton(box, "Close", {0.0f, 0.0f}, UiSprite(box, "Sprites/UI/Close"));
    RectTransform& rect = close.Object().Rect();
    // Overrides the placement IconButton gave: with anchor and pivot in the top-right corner, the
    // negative offsets move the cross 12 inwards and 12 down.
    rect.anchorMin = rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {1.0f, 1.0f};
    rect.anchoredPosition = {-12.0f, -12.0f};
}

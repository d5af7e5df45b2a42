/*
 * Builds the play screen's panels and dialogs as trees of scene objects. A public builder creates
 * a root under the given parent, fills it with boxes, images, texts and buttons from PanelKit, and
 * adds the panel's own component to the root last, when the children it finds by name exist. Child
 * names are therefore a contract: ResultDialog, for one, looks up "Score" and "Revive" by string.
 * The strips stack inwards from the canvas edges, 280 at the top and 150 + 130 at the bottom,
 * which leaves 720 of the 1280 height between them.
 */
#include "panels/PanelTemplates.h"

#include "core/TextFormat.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"
#include "engine/World.h"
#include "panels/CardInfoDialog.h"
#include "panels/InventoryPanel.h"
#include "panels/InventorySlotPanel.h"
#include "panels/PanelKit.h"
#include "panels/ResultButton.h"
#include "panels/ResultDialog.h"
#include "panels/ScorePanel.h"
#include "panels/SkillPanel.h"
#include "panels/SkillSlotPanel.h"
#include "panels/SkillTooltip.h"
#include "ui/PointerEvent.h"
#include "ui/UIUtil.h"
#include "view/Scaler.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kCanvasWidth = 720.0f;
constexpr float kSlotGap = 230.0f;

// A full-screen shade that catches every tap behind a dialog.
Button& AddShade(SceneObject& dialog) {
    // The Image gives the button a surface as large as the dialog. The builders call this before
    // they add the box, so the box lies over the shade.
    SceneObject& touch = PanelKit::AddStretch(dialog, "Touch");
    touch.AddComponent<Image>().color = PanelKit::kShadeColor;
    return touch.AddComponent<Button>();
}

// A strip along the bottom or top edge of the canvas, `offset` from it.
SceneObject& AddStrip(SceneObject& parent, const std::string& name, bool top, float offset, float height) {
    // Both anchors lie on one edge and span the parent's width, so a sizeDelta.x of 0 means full
    // width. The pivot sits on the same edge, which makes `offset` run inwards: negative from the
    // top, positive from the bottom. With offset 150 and height 130 the inventory covers 150 to
    // 280 above the bottom edge.
    SceneObject& strip = parent.AddChild(name);
    RectTransform& rect = strip.Rect();
    rect.anchorMin = {0.0f, top ? 1.0f : 0.0f};
    rect.anchorMax = {1.0f, top ? 1.0f : 0.0f};
    rect.pivot = {0.5f, top ? 1.0f : 0.0f};
    rect.anchoredPosition = {0.0f, top ? -offset : offset};
    rect.sizeDelta = {0.0f, height};
    return strip;
}

// A text that pops by `peak` when its value changes. A pop grows the text
// around its pivot, so a left-aligned one is pinned at its left edge and
// grows rightwards, never past the screen's edge.
Text& AddPulsingText(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size, int font,
                     Color color, Text::eAlign alignment = Text::eAlign::Center, float peak = 1.3f) {
    Text& text = PanelKit::AddText(parent, name, position, size, font, color);
    text.alignment = alignment;
    if (alignment == Text::eAlign::Left) {
        RectTransform& rect = text.Object().Rect();
        // Moving the pivot alone would shift the box right by half its width, so the position
        // moves left by that half. The level text at x -150, 380 wide, gets x -340, 20 inside the
        // canvas edge. At a peak of 1.3 its box reaches 154, short of the exit button, which
        // begins at 247.
        rect.pivot.x = 0.0f;
        rect.anchoredPosition.x -= size.x * 0.5f;
    }
    text.Object().AddComponent<Scaler>().Scale = peak;
    return text;
}

void SetCaption(Button& button, const std::string& caption) { UIUtil::SetText(button, caption); }

// The close mark the other dialogs use, drawn over the button and letting taps through.
void SetCloseIcon(Button& button) {
    SceneObject& object = button.Object();
    const Vector2 size = object.Rect().sizeDelta;
    // The icon is a square taken from the shorter side, with 18 free at each end. A 280 x 96
    // button and a 96 x 96 one both get a 60 x 60 mark.
    const float side = std::min(size.x, size.y) - 36.0f;
    Image& icon = PanelKit::AddImage(object, "Icon", {0.0f, 0.0f}, {side, side});
    icon.sprite = object.GetWorld().Resources().LoadSprite("Sprites/UI/Close");
}

}  // namespace

ScorePanel& PanelTemplates::BuildScorePanel(SceneObject& parent) {
    SceneObject& panel = AddStrip(parent, "ScorePanel", true, 0.0f, kScorePanelHeight);
    // SetBackground makes a rounded panel. A strip that runs to the canvas edges needs square
    // corners, or what lies behind would show in them.
    PanelKit::SetBackground(panel, PanelKit::kPanelColor).cornerRadius = 0.0f;
    Text& level = AddPulsingText(panel, "Level", {-150.0f, 85.0f}, {380.0f, 70.0f}, PanelKit::kTitleFont,
                                 PanelKit::kAccentColor, Text::eAlign::Left);
    level.bold = true;
    // The three counters share one row: a smaller pop keeps a popping one clear of its neighbours.
    constexpr float kRowPeak = 1.15f;
    AddPulsingText(panel, "Turn", {-235.0f, 15.0f}, {230.0f, 56.0f}, PanelKit::kBodyFont, PanelKit::kTextColor,
                   Text::eAlign::Center, kRowPeak);
    AddPulsingText(panel, "Score", {0.0f, 15.0f}, {230.0f, 56.0f}, PanelKit::kBodyFont, PanelKit::kTextColor,
                   Text::eAlign::Center, kRowPeak);
    AddPulsingText(panel, "Gold", {235.0f, 15.0f}, {230.0f, 56.0f}, PanelKit::kBodyFont, PanelKit::kAccentColor,
                   Text::eAlign::Center, kRowPeak);
    // 680 wide and centred, so its left edge is at -340, in line with the level text above.
    Text& top = PanelKit::AddText(panel, "TopScores", {0.0f, -85.0f}, {kCanvasWidth - 40.0f, 120.0f},
                                  PanelKit::kSmallFont, PanelKit::kDimTextColor);
    top.alignment = Text::eAlign::Left;
    Button& exit = PanelKit::AddButton(panel, "Exit", {295.0f, 85.0f}, {PanelKit::kTapSize, PanelKit::kTapSize});
    SetCaption(exit, std::string("II"));
    return panel.AddComponent<ScorePanel>();
}

SkillPanel& PanelTemplates::BuildSkillPanel(SceneObject& parent) {
    SceneObject& panel = AddStrip(parent, "SkillPanel", false, 0.0f, kSkillPanelHeight);
    PanelKit::SetBackground(panel, PanelKit::kPanelColor).cornerRadius = 0.0f;
    // Subtracting 2 centres exactly three slots: x is -230, 0 and 230, and slots 216 wide leave
    // gaps of 14. A larger kSkillSlotCount needs another formula, since a fourth slot would be
    // centred at 460, beyond the canvas edge at 360.
    for (int number = 1; number <= kSkillSlotCount; ++number) {
        BuildSkillSlot(panel, number, kSlotGap * static_cast<float>(number - 2));
    }
    return panel.AddComponent<SkillPanel>();
}

void PanelTemplates::BuildSkillSlot(SceneObject& panel, int number, float x) {
    SceneObject& slot = PanelKit::AddBox(panel, TextFormat::Format("Skill{0}", number), {x, 0.0f}, {216.0f, 126.0f});
    // The button fills the slot, and the icon and texts are its siblings, not its children. They
    // are added after it so that they show over its face.
    SceneObject& button = PanelKit::AddStretch(slot, "Button");
    Image& face = button.AddComponent<Image>();
    face.color = PanelKit::kButtonColor;
    face.cornerRadius = PanelKit::kCorner;
    button.AddComponent<Button>();
    button.AddComponent<PointerEvent>();
    PanelKit::AddImage(slot, "Icon", {-55.0f, 0.0f}, {96.0f, 96.0f});
    Text& cool = AddPulsingText(slot, "Cool", {45.0f, 22.0f}, {110.0f, 48.0f}, PanelKit::kBodyFont,
                                PanelKit::kCoolColor);
    cool.bold = true;
    AddPulsingText(slot, "Effect", {45.0f, -28.0f}, {120.0f, 40.0f}, PanelKit::kSmallFont, PanelKit::kEffectColor);
    slot.AddComponent<SkillSlotPanel>();
}

InventoryPanel& PanelTemplates::BuildInventoryPanel(SceneObject& parent) {
    // The offset is the skill panel's height, so this strip starts where that one ends. A change
    // to kSkillPanelHeight moves the inventory along with it.
    SceneObject& panel = AddStrip(parent, "InventoryPanel", false, kSkillPanelHeight, kInventoryHeight);
    // Slots lie at x -130, 0 and 130; with a width of 116 they leave gaps of 14. The formula
    // centres three slots and no other number.
    for (int number = 1; number <= 3; ++number) {
        BuildInventorySlot(panel, number, 130.0f * static_cast<float>(number - 2));
    }
    return panel.AddComponent<InventoryPanel>();
}

void PanelTemplates::BuildInventorySlot(SceneObject& panel, int number, float x) {
    SceneObject& slot = PanelKit::AddBox(panel, TextFormat::Format("Slot{0}", number), {x, 0.0f}, {116.0f, 116.0f});
    // The empty slot's frame stays visible while the item picture is transparent.
    Image& frame = PanelKit::AddImage(slot, "Frame", {0.0f, 0.0f}, {116.0f, 116.0f}, PanelKit::kButtonColor);
    // The frame fills its square, while the item's picture on the button keeps its own
    // proportions. The button is 100 wide in a frame of 116, so a rim of 8 shows around it.
    frame.preserveAspect = false;
    frame.cornerRadius = PanelKit::kCorner;
    SceneObject& button = PanelKit::AddBox(slot, "Button", {0.0f, 0.0f}, {100.0f, 100.0f});
    button.AddComponent<Image>().preserveAspect = true;
    button.AddComponent<Button>();
    button.AddComponent<PointerEvent>();
    Text& count = PanelKit::AddText(button, "Count", {30.0f, -34.0f}, {50.0f, 40.0f}, PanelKit::kSmallFont,
                                    PanelKit::kTextColor);
    count.bold = true;
    slot.AddComponent<Scaler>();
    // Object names count from 1 and Index from 0: "Slot1" gets Index 0 and "Slot3" gets 2.
    slot.AddComponent<InventorySlotPanel>().Index = number - 1;
}

CardInfoDialog& PanelTemplates::BuildCardInfoDialog(SceneObject& parent) {
    SceneObject& root = PanelKit::AddStretch(parent, "CardInfoDialog");
    AddShade(root);
    SceneObject& box = PanelKit::AddBox(root, "Box", {0.0f, 0.0f}, {600.0f, 760.0f});
    // With raycastTarget off, a tap on the box's background goes through to the shade behind it.
    // The skill tooltip's and the result dialog's boxes do not switch it off.
    PanelKit::SetBackground(box, PanelKit::kDialogColor).raycastTarget = false;
    PanelKit::AddImage(box, "Image", {0.0f, 210.0f}, {260.0f, 260.0f});
    SceneObject& props = PanelKit::AddBox(box, "Props", {0.0f, -20.0f}, {500.0f, 190.0f});
    // The layout places the rows, which is why they are all created at the origin. Three rows of
    // 56 and two gaps of 6 take 180 of the 190 height; a fourth row would need a taller box.
    props.AddComponent<VerticalLayout>().spacing = 6.0f;
    for (const char* name : {"HP", "Armor", "Damage"}) {
        PanelKit::AddText(props, name, {0.0f, 0.0f}, {500.0f, 56.0f}).alignment = Text::eAlign::Left;
    }
    Text& tooltip = PanelKit::AddText(box, "Tooltip", {0.0f, -250.0f}, {540.0f, 200.0f}, PanelKit::kSmallFont,
                                      PanelKit::kDimTextColor);
    tooltip.wrap = true;
    // The dialog is registered under its interface type, so users must ask the world for
    // ICardInfoDialog and not for CardInfoDialog.
    auto& dialog = root.AddComponent<CardInfoDialog>();
    // Registered at once: the card views and the offer's slots look it up when they are created.
    root.GetWorld().RegisterService<ICardInfoDialog>(dialog);
    return dialog;
}

SkillTooltip& PanelTemplates::BuildSkillTooltip(SceneObject& parent) {
    SceneObject& root = PanelKit::AddStretch(parent, "SkillTooltip");
    AddShade(root);
    // Room between the picture and the close button for six lines of the longest tooltip.
    SceneObject& box = PanelKit::AddBox(root, "Box", {0.0f, 0.0f}, {620.0f, 640.0f});
    PanelKit::SetBackground(box, PanelKit::kDialogColor);
    PanelKit::AddImage(box, "Icon", {0.0f, 215.0f}, {150.0f, 150.0f});
    Text& text = PanelKit::AddText(box, "Text", {0.0f, -5.0f}, {560.0f, 260.0f});
    text.wrap = true;
    SetCloseIcon(PanelKit::AddButton(box, "Close", {0.0f, -240.0f}, {280.0f, PanelKit::kTapSize}));
    return root.AddComponent<SkillTooltip>();
}

ResultDialog& PanelTemplates::BuildResultDialog(SceneObject& parent) {
    SceneObject& root = PanelKit::AddStretch(parent, "ResultDialog");
    // The shade only stops taps reaching the board; closing is the explicit control.
    root.AddComponent<Image>().color = PanelKit::kShadeColor;
    SceneObject& box = PanelKit::AddBox(root, "Box", {0.0f, 0.0f}, {660.0f, 960.0f});
    PanelKit::SetBackground(box, PanelKit::kDialogColor);
    PanelKit::AddImage(box, "Portrait", {0.0f, 340.0f}, {200.0f, 200.0f});
    Text& stage = PanelKit::AddText(box, "Stage", {0.0f, 205.0f}, {600.0f, 64.0f}, PanelKit::kTitleFont,
                                    PanelKit::kAccentColor);
    stage.bold = true;
    // ResultDialog looks up these names, "Touch" included. AddShade would add a child with that
    // same name, and this dialog makes its shade on the root instead.
    const char* counters[] = {"Turn", "Score", "Move", "Gold", "Kill", "PlayTime", "Touch"};
    for (int i = 0; i < 7; ++i) {
        // Even entries go left and odd ones right, and the integer division gives each pair one
        // row. "Turn" and "Score" lie at y 130; "Touch", the seventh, stands alone on the left at
        // y -50. Its lower edge is at -77 and the rank line begins at -78, so another row would
        // run into the rank.
        const float x = i % 2 == 0 ? -155.0f : 155.0f;
        const float y = 130.0f - 60.0f * static_cast<float>(i / 2);
        Text& text = PanelKit::AddText(box, counters[i], {x, y}, {300.0f, 54.0f});
        text.alignment = Text::eAlign::Left;
    }
    PanelKit::AddText(box, "Rank", {0.0f, -104.0f}, {600.0f, 52.0f}, PanelKit::kBodyFont, PanelKit::kAccentColor);
    // A daily run's place in that day's ranking.
    PanelKit::AddText(box, "DailyRank", {0.0f, -150.0f}, {600.0f, 40.0f}, PanelKit::kSmallFont, PanelKit::kAccentColor);
    BuildResultButton(box, "Revive", -155.0f, -240.0f);
    BuildResultButton(box, "Retry", 155.0f, -240.0f);
    BuildResultButton(box, "Prepare", -155.0f, -380.0f);
    BuildResultButton(box, "Share", 155.0f, -380.0f);
    SetCloseIcon(PanelKit::AddButton(box, "Close", {270.0f, 420.0f}, {PanelKit::kTapSize, PanelKit::kTapSize}));
    return root.AddComponent<ResultDialog>();
}

void PanelTemplates::BuildResultButton(SceneObject& box, const char* name, float x, float y) {
    // The buttons form two columns at x -155 and 155; 290 wide, they leave 20 between them.
    Button& button = PanelKit::AddButton(box, name, {x, y}, {290.0f, 120.0f});
    PanelKit::AddText(button.Object(), "Subject", {0.0f, -40.0f}, {280.0f, 32.0f}, PanelKit::kSmallFont,
                      PanelKit::kDimTextColor);
    // ResultButton runs Init from OnCreate, so it is added after the caption and the "Subject"
    // line exist.
    button.Object().AddComponent<ResultButton>();
}

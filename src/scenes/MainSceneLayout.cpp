/*
 * Assembles the object tree of the play screen in code. The play screen's builder runs first, and
 * the later steps look up its objects by name to restyle, cover or reorder them, so they have to
 * follow it. Drawing order is sibling order: what is added later lies on top unless an index is
 * set by hand. The controller object is added last, when the objects it works with exist.
 */
#include "scenes/MainSceneLayout.h"

#include "engine/Button.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "panels/Frame.h"
#include "panels/PanelKit.h"
#include "panels/PanelTemplates.h"
#include "scenes/DialogLayouts.h"
#include "scenes/PlayBackdrop.h"
#include "scenes/MainScene.h"
#include "scenes/RunWatcher.h"
#include "scenes/UiStyle.h"
#include "stage/PlayScreenBuilder.h"
#include "ui/SceneObjectUtil.h"

namespace {

// The wall behind the board's own picture, dark enough that the board stands out.
constexpr Color kBackdropTint{0.45f, 0.45f, 0.5f, 1.0f};

// Moves the child `name` of `root` to the end of the drawing order.
void ToTop(SceneObject& root, const char* name) {
    // With 12 children the target index is 11. A later call for another name puts that one on top
    // of this one, so the order of calls matters. A missing child is skipped.
    if (SceneObject* child = root.FindChild(name)) {
        child->SetSiblingIndex(static_cast<int>(root.ChildCount()) - 1);
    }
}

// Null when there is no such object and also when it has no Image, so one test covers both cases.
Image* ImageOf(SceneObject& parent, const char* name) {
    SceneObject* child = SceneObjectUtil::FindObjectInChildren(&parent, name);
    return child ? child->GetComponent<Image>() : nullptr;
}

// Null under the same two conditions as ImageOf; Restyle accepts that null, so the calls can be
// nested without a check.
Text* TextOf(SceneObject& parent, const char* name) {
    SceneObject* child = SceneObjectUtil::FindObjectInChildren(&parent, name);
    return child ? child->GetComponent<Text>() : nullptr;
}

// Replaces the whole rect, so earlier anchors and offsets do not survive. Wrapping is switched on
// so that a long translation breaks inside the given width.
void Restyle(Text* text, Vector2 position, Vector2 size, int fontSize, Color color) {
    if (text) {
        text->Object().Rect() = RectTransform::Box(position, size);
        text->fontSize = fontSize;
        text->color = color;
        text->wrap = true;
    }
}

// An answer button of the offer: a coloured face with the dialogs' icon on it.
void StyleOfferButton(SceneObject& dialog, const char* name, Vector2 position, Color fill, const char* icon) {
    SceneObject* button = SceneObjectUtil::FindObjectInChildren(&dialog, name);
    if (!button) {
        return;
    }
    button->Rect() = RectTransform::Box(position, {250.0f, 110.0f});
    if (Image* face = button->GetComponent<Image>()) {
        face->color = fill;
        face->cornerRadius = UiStyle::CornerRadius;
    }
    // The icon becomes a child of the button and is centred on its face. It is added on each call,
    // so a button should be styled once.
    Image& mark = PanelKit::AddImage(*button, "Icon", {0.0f, 0.0f}, {72.0f, 72.0f});
    mark.sprite = button->GetWorld().Resources().LoadSprite(icon);
}

// The item offer comes as bare parts from the play screen's builder; in the
// window it gets the look of the other dialogs: a shade, a box, readable
// texts that fit their slots, and answer buttons with icons.
void StyleItemOffer(SceneObject& root) {
    SceneObject* dialog = root.FindChild("ItemBuyDialog");
    if (!dialog) {
        return;
    }
    if (Image* shade = dialog->GetComponent<Image>()) {
        shade->color = UiStyle::Scrim;
    }
    SceneObject& box = dialog->AddChild("Box");
    box.Rect() = RectTransform::Box({0.0f, 10.0f}, {680.0f, 800.0f});
    Image& face = box.AddComponent<Image>();
    face.color = UiStyle::Surface;
    face.cornerRadius = UiStyle::CornerRadius;
    // The box is only a picture and must not catch taps.
    face.raycastTarget = false;
    // AddChild puts the box last, where it would cover the message, the slots and the buttons.
    // Index 0 draws it behind them, yet still over the shade, which belongs to the parent.
    box.SetSiblingIndex(0);

    Restyle(TextOf(*dialog, "Message"), {0.0f, 300.0f}, {600.0f, 110.0f}, UiStyle::BodySize, UiStyle::TextOnDark);
    constexpr Vector2 kSlot{160.0f, 300.0f};
    if (SceneObject* items = SceneObjectUtil::FindObjectInChildren(dialog, "Items")) {
        // Four slots and the three gaps between them: 4 * 160 + 3 * 6 = 658, which fits the box's
        // width of 680.
        items->Rect() = RectTransform::Box({0.0f, 0.0f}, {4.0f * kSlot.x + 18.0f, kSlot.y});
        if (auto* grid = items->GetComponent<GridLayout>()) {
            grid->cellSize = kSlot;
            grid->spacing = {6.0f, 0.0f};
        }
        for (const auto& slot : items->Children()) {
            // The slot needs the cell's size itself, because the stretched button and selection
            // mark below take their size from it.
            slot->Rect().sizeDelta = kSlot;
            if (Image* button = ImageOf(*slot, "Button")) {
                button->Object().Rect() = RectTransform::Stretch();
                button->color = UiStyle::SurfaceRaised;
                button->cornerRadius = UiStyle::CornerRadius;
            }
            if (Image* select = ImageOf(*slot, "Select")) {
                select->Object().Rect() = RectTransform::Stretch();
                // The low alpha keeps whatever lies under the mark visible.
                select->color = {UiStyle::Gold.r, UiStyle::Gold.g, UiStyle::Gold.b, 0.35f};
                select->cornerRadius = UiStyle::CornerRadius;
            }
            if (Image* picture = ImageOf(*slot, "Image")) {
                // A slot reaches from -150 to 150 around its centre. The picture takes 10 to 130,
                // the effect text -88 to 8 and the price -138 to -98, so the three do not overlap.
                picture->Object().Rect() = RectTransform::Box({0.0f, 70.0f}, {120.0f, 120.0f});
                picture->preserveAspect = true;
            }
            Restyle(TextOf(*slot, "Effect"), {0.0f, -40.0f}, {150.0f, 96.0f}, UiStyle::SmallSize, UiStyle::TextOnDark);
            Restyle(TextOf(*slot, "Coin"), {0.0f, -118.0f}, {150.0f, 40.0f}, UiStyle::SmallSize + 2, UiStyle::Gold);
        }
    }
    // At 250 wide the two buttons span -255 to -5 and 5 to 255, leaving a gap of 10 in the middle.
    StyleOfferButton(*dialog, "OK", {-130.0f, -300.0f}, UiStyle::Primary, "Sprites/UI/Apply");
    StyleOfferButton(*dialog, "Close", {130.0f, -300.0f}, UiStyle::Secondary, "Sprites/UI/Close");
}

// Watching a run: a clear sheet over the whole screen that takes every tap
// (the board, the offer, the panels' buttons), and over the skill panel the
// bar with the run's title, its progress and the playback buttons.
void BuildWatchBar(SceneObject& root) {
    // The shield is added before the bar and so lies beneath it; the other way round it would also
    // take the taps meant for the playback buttons.
    SceneObject& shield = PanelKit::AddStretch(root, "WatchShield");
    shield.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
    // Shield and bar both start inactive, and RunWatcher::Begin activates them by name. In a
    // normal game they stay off, or the player could not reach the board.
    shield.SetActive(false);

    SceneObject& bar = root.AddChild("WatchBar");
    RectTransform& rect = bar.Rect();
    // Anchored to the bottom edge across the full width: a width delta of 0 means exactly the
    // parent's width, and the bottom pivot lets the height grow upwards.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.sizeDelta = {0.0f, PanelTemplates::kSkillPanelHeight};
    PanelKit::SetBackground(bar, PanelKit::kPanelColor).cornerRadius = 0.0f;
    // The title covers -350 to 170 and the count 180 to 350, so a long title cannot run into the
    // count.
    Text& title = PanelKit::AddText(bar, "Title", {-90.0f, 55.0f}, {520.0f, 36.0f}, PanelKit::kSmallFont - 4,
                                    PanelKit::kTextColor);
    title.alignment = Text::eAlign::Left;
    Text& count = PanelKit::AddText(bar, "Count", {265.0f, 55.0f}, {170.0f, 36.0f}, PanelKit::kSmallFont - 4,
                                    PanelKit::kAccentColor);
    count.alignment = Text::eAlign::Right;
    SceneObject& progress = PanelKit::AddBox(bar, "Progress", {0.0f, 30.0f}, {690.0f, 10.0f});
    PanelKit::SetBackground(progress, PanelKit::kDialogColor).cornerRadius = 5.0f;
    SceneObject& fill = progress.AddChild("Fill");
    fill.Rect() = RectTransform::Stretch();
    // The right anchor is the share of the run already played, from 0 to 1, and
    // RunWatcher::Refresh moves it. At 0.25 the fill covers 172.5 of the 690 units.
    fill.Rect().anchorMax.x = 0.0f;
    PanelKit::SetBackground(fill, PanelKit::kAccentColor).cornerRadius = 5.0f;
    constexpr const char* kButtons[] = {"WatchPause", "WatchSpeed", "WatchStep", "WatchEnd", "WatchClose"};
    // Centres fall at -280, -140, 0, 140 and 280, so the row spans -345 to 345, as wide as the
    // progress bar. RunWatcher wires the buttons by these names, so both places must change
    // together.
    for (int i = 0; i < 5; ++i) {
        Button& button = PanelKit::AddButton(bar, kButtons[i], {140.0f * static_cast<float>(i - 2), -24.0f},
                                             {130.0f, PanelKit::kTapSize});
        if (SceneObject* caption = button.Object().FindChild("Text")) {
            caption->GetComponent<Text>()->fontSize = PanelKit::kSmallFont;
        }
    }
    bar.SetActive(false);
}

}  // namespace

void MainSceneLayout::Build(SceneObject& root) {
    root.Rect() = RectTransform::Stretch();
    root.AddComponent<Image>().color = PanelKit::kPanelColor;
    PlayScreenBuilder::Parts parts;
    parts.panels = [](SceneObject& screen) {
        PanelTemplates::BuildScorePanel(screen);
        PanelTemplates::BuildInventoryPanel(screen);
        PanelTemplates::BuildSkillPanel(screen);
    };
    parts.dialogs = [](SceneObject& screen) {
        PanelTemplates::BuildCardInfoDialog(screen);
        PanelTemplates::BuildSkillTooltip(screen);
        PanelTemplates::BuildResultDialog(screen);
        DialogLayouts::BuildTutorial(screen);
        DialogLayouts::BuildMainDialog(screen);
    };
    PlayScreenBuilder::BuildInto(root, parts);
    if (SceneObject* board = root.FindChild("PlayPanel")) {
        SceneObject& backdrop = PanelKit::AddStretch(root, "PlayBackdrop");
        backdrop.AddComponent<Image>().color = kBackdropTint;
        backdrop.AddComponent<PlayBackdrop>();
        // Taking over the board's index puts the backdrop directly behind it: with the board at 2,
        // the backdrop becomes 2 and the board 3.
        backdrop.SetSiblingIndex(board->SiblingIndex());
    }
    StyleItemOffer(root);
    root.AddComponent<Frame>();
    // The banners speak over every dialog (a shared result says so over the result dialog).
    ToTop(root, "SystemMessage");
    ToTop(root, "ImageMessage");

    // Added after the banners were raised, so the shade covers them too.
    SceneObject& shade = PanelKit::AddStretch(root, "ResumeShade");
    shade.AddComponent<Image>().color = PanelKit::kShadeColor;
    PanelKit::AddText(shade, "Text", {0.0f, 0.0f}, {640.0f, 120.0f}, PanelKit::kTitleFont, PanelKit::kAccentColor);
    BuildWatchBar(root);
    // RunWatcher finds MainScene on its own object and searches for the watch bar from its parent,
    // so both components share one object that sits directly under the root.
    SceneObject& controller = root.AddChild("MainScene");
    controller.AddComponent<MainScene>();
    controller.AddComponent<RunWatcher>();
}

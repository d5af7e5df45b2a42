/*
 * Builds the hero selection screen and, separately, the template for one hero entry. Build places
 * the top corner controls, the list with its scrollbar and arrows, Go and the dialogs, then adds
 * the controller. BuildEntry fills one entry, which the list refers to by the path in
 * kEntryTemplate. Controllers find the parts by name, so the names are part of the contract.
 */
#include "scenes/PrepareSceneLayout.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "panels/PanelTemplates.h"
#include "scenes/CharacterInfoPanel.h"
#include "scenes/CharacterListPanel.h"
#include "scenes/DialogLayouts.h"
#include "scenes/PrepareScene.h"
#include "scenes/UiKit.h"

namespace {

constexpr Vector2 kListSize{500.0f, 820.0f};
// Low enough to clear the back button in the top corner.
constexpr float kListY = 70.0f;

SpriteRef UiSprite(SceneObject& object, const char* path) { return object.GetWorld().Resources().LoadSprite(path); }

// Pivot and anchor are the same corner, so the rectangle grows inwards from it. The x offset is
// therefore positive at the left edge and negative at the right one, while y always goes down by
// the margin.
RectTransform TopCorner(float x, Vector2 anchor, Vector2 size) {
    RectTransform rect;
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.anchoredPosition = {x, -UiStyle::Margin};
    rect.sizeDelta = size;
    return rect;
}

void BuildList(SceneObject& root) {
    SceneObject& panel = root.AddChild("CharacterList");
    panel.Rect() = RectTransform::Box({0.0f, kListY}, kListSize);

    SceneObject& list = panel.AddChild("List");
    list.Rect() = RectTransform::Stretch();
    // Catches the presses that start a swipe anywhere on the list.
    list.AddComponent<Image>().color = Color::Clear();
    list.AddComponent<ScrollView>().vertical = false;
    list.AddChild("ListContent");

    SceneObject& bar = panel.AddChild("Scrollbar");
    RectTransform barRect;
    // The anchors span 10% to 90% of the panel and the width delta is 0, so the bar is 0.8 * 500 =
    // 400 wide. With its pivot at the top it hangs 20 below the panel's lower edge.
    barRect.anchorMin = {0.1f, 0.0f};
    barRect.anchorMax = {0.9f, 0.0f};
    barRect.pivot = {0.5f, 1.0f};
    barRect.anchoredPosition = {0.0f, -20.0f};
    barRect.sizeDelta = {0.0f, 12.0f};
    bar.Rect() = barRect;
    Image& track = bar.AddComponent<Image>();
    track.color = UiStyle::SurfaceRaised;
    // Half the bar's height of 12, which makes the ends fully round.
    track.cornerRadius = 6.0f;
    bar.AddComponent<Scrollbar>();

    auto& heroes = panel.AddComponent<CharacterListPanel>();
    heroes.ContentPrefab = PrepareSceneLayout::kEntryTemplate;

    // Half the list is 250, so the arrows are centred at 304. Being 100 wide, they start at 254
    // and clear the list's edge by 4.
    const float arrowX = kListSize.x * 0.5f + 54.0f;
    UiKit::IconButton(root, "Left", {-arrowX, kListY}, UiSprite(root, "Sprites/UI/ArrowLeft"), {}, {100.0f, 160.0f});
    UiKit::IconButton(root, "Right", {arrowX, kListY}, UiSprite(root, "Sprites/UI/ArrowRight"), {}, {100.0f, 160.0f});
}

}  // namespace

void PrepareSceneLayout::Build(SceneObject& root) {
    UiKit::Screen(root);
    Button& exit = UiKit::IconButton(root, "Exit", {0.0f, 0.0f}, UiSprite(root, "Sprites/UI/Back"));
    // Replaces the position given above, since IconButton takes no corner anchor.
    exit.Object().Rect() = TopCorner(UiStyle::Margin, {0.0f, 1.0f}, UiStyle::IconButtonSize);

    // The icon is 64 high and the gold label 112, so a further (112 - 64) / 2 = 24 down lines up
    // their centres.
    UiKit::Picture(root, "GoldIcon", TopCorner(-250.0f, {1.0f, 1.0f}, {64.0f, 64.0f}),
                   UiSprite(root, "Sprites/UI/Gold"))
        .Object()
        .Rect()
        .anchoredPosition.y = -UiStyle::Margin - 24.0f;
    Text& gold = UiKit::Label(root, "GoldAssetText", TopCorner(-UiStyle::Margin, {1.0f, 1.0f}, {200.0f, 112.0f}),
                              UiStyle::HeadingSize, UiStyle::Gold, Text::eAlign::Right);
    gold.bold = true;

    BuildList(root);
    // The top edge is at -480 + 75 = -405, below the list's edge at 70 - 410 = -340 and the
    // scrollbar that ends at -372.
    UiKit::BigButton(root, "Go", {0.0f, -480.0f}, {560.0f, 150.0f}, UiStyle::Primary);
    DialogLayouts::BuildStatusLine(root);
    PanelTemplates::BuildSkillTooltip(root);
    DialogLayouts::BuildMainDialog(root);
    // Added after the controls and dialogs it looks up in OnCreate.
    root.AddComponent<PrepareScene>();
}

void PrepareSceneLayout::BuildEntry(SceneObject& entry) {
    Image& face = entry.AddComponent<Image>();
    face.color = UiStyle::Surface;
    face.cornerRadius = UiStyle::CornerRadius;
    // Presses on the entry go on to the list, so a swipe may start anywhere.
    face.raycastTarget = false;

    UiKit::Picture(entry, "Gold", RectTransform::Box({-80.0f, 350.0f}, {60.0f, 60.0f}),
                   UiSprite(entry, "Sprites/UI/Gold"));
    UiKit::Label(entry, "GoldText", RectTransform::Box({60.0f, 350.0f}, {220.0f, 64.0f}), UiStyle::HeadingSize,
                 UiStyle::Gold, Text::eAlign::Left)
        .bold = true;
    // Starts without a sprite, as the picture depends on the hero.
    UiKit::Picture(entry, "Portrait", RectTransform::Box({0.0f, 120.0f}, {340.0f, 340.0f}), nullptr);
    // Shares the portrait's centre and is added after it, so the lock is drawn on top.
    UiKit::Picture(entry, "Lock", RectTransform::Box({0.0f, 120.0f}, {150.0f, 150.0f}),
                   UiSprite(entry, "Sprites/UI/Lock"));
    UiKit::Label(entry, "name", RectTransform::Box({0.0f, -90.0f}, {460.0f, 72.0f}), UiStyle::HeadingSize).bold =
        true;
    // Spans -130 to -280, just under the name, which ends at -126.
    UiKit::Label(entry, "Text", RectTransform::Box({0.0f, -205.0f}, {460.0f, 150.0f}), UiStyle::BodySize - 4,
                 UiStyle::TextMuted);
    UiKit::IconButton(entry, "Skill1", {0.0f, -350.0f}, UiSprite(entry, "Sprites/Skills/None"));
    entry.AddComponent<CharacterInfoPanel>();
}

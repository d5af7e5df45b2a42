/*
 * Builds the ranking screen and the template of one row in code. The object names given here are
 * the contract with the components: ScoreScene, ScoreList, ScoreListItem and SharedRunOpener find
 * their controls by these names, so renaming one here means changing its lookup too. The
 * controllers go on the root after the controls they look up.
 */
#include "scenes/ScoreSceneLayout.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"
#include "engine/VerticalLayout.h"
#include "engine/World.h"
#include "scenes/ScoreList.h"
#include "scenes/ScoreListItem.h"
#include "scenes/ScoreScene.h"
#include "scenes/GameScenes.h"
#include "scenes/SharedRunOpener.h"
#include "scenes/UiKit.h"

namespace {

// With the layout's spacing of 8 a row takes 120, so the 840 high list shows seven rows.
constexpr float kRowHeight = 112.0f;
// Shared by the list and its rows, so that both change width together.
constexpr float kListWidth = 660.0f;

}  // namespace

void ScoreSceneLayout::Build(SceneObject& root) {
    UiKit::Screen(root);
    Text& top = UiKit::Label(root, "TopRank", RectTransform::Box({60.0f, 560.0f}, {520.0f, 100.0f}),
                             UiStyle::HeadingSize, UiStyle::Gold);
    top.bold = true;
    // The all-time and the daily ranking, side by side.
    UiKit::BigButton(root, "TabAll", {-165.0f, 430.0f}, {320.0f, 100.0f}, UiStyle::SurfaceRaised);
    // The tabs stand 330 apart and are 320 wide, which leaves a gap of 10.
    UiKit::BigButton(root, "TabDaily", {165.0f, 430.0f}, {320.0f, 100.0f}, UiStyle::SurfaceRaised);
    Image& frame = UiKit::Panel(root, "List", RectTransform::Box({0.0f, -60.0f}, {kListWidth, 840.0f}));
    auto& scroll = frame.Object().AddComponent<ScrollView>();
    scroll.horizontal = false;
    // ScoreList looks for this object below the frame and removes all its children at each
    // rebuild, so nothing permanent may be put inside.
    SceneObject& content = root.GetWorld().CreateObject("Content", &frame.Object());
    content.Rect() = RectTransform::Box({0.0f, 0.0f}, {kListWidth, 840.0f});
    auto& layout = content.AddComponent<VerticalLayout>();
    layout.spacing = 8.0f;
    scroll.content = &content;
    auto& list = frame.Object().AddComponent<ScoreList>();
    // Must name a template that carries a ScoreListItem; without that component a row would be
    // made but never filled.
    list.RowTemplate = ScoreListItem::kTemplate;

    // Drawn over the empty list: why there is no list (yet).
    UiKit::Label(root, "Loading", RectTransform::Box({0.0f, -60.0f}, {580.0f, 300.0f}), UiStyle::BodySize,
                 UiStyle::TextMuted)
        .wrap = true;
    // Below the list: a guest's scores are not ranked.
    UiKit::Label(root, "Guest", RectTransform::Box({0.0f, -530.0f}, {640.0f, 80.0f}), UiStyle::SmallSize,
                 UiStyle::TextMuted)
        .wrap = true;
    // Why a run could not be watched.
    UiKit::Label(root, "WatchMessage", RectTransform::Box({0.0f, -600.0f}, {640.0f, 60.0f}), UiStyle::SmallSize,
                 UiStyle::Gold)
        .wrap = true;

    UiKit::BackButton(root);
    // Watching leaves this screen, so the opener is told which scene to come back to.
    root.AddComponent<SharedRunOpener>().ReturnScene = GameScenes::Score;
    root.AddComponent<ScoreScene>();
}

void ScoreSceneLayout::BuildRow(SceneObject& row) {
    // 20 narrower than the list: 640 against 660.
    row.Rect() = RectTransform::Box({0.0f, 0.0f}, {kListWidth - 20.0f, kRowHeight});
    Image& background = row.AddComponent<Image>();
    background.color = UiStyle::SurfaceRaised;
    // The whole row takes the tap.
    SceneObject& tap = row.GetWorld().CreateObject("Button", &row);
    tap.Rect() = RectTransform::Stretch();
    // Fully transparent, so the row's background stays visible through the tap area.
    tap.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    tap.AddComponent<Button>();
    UiKit::Label(row, "Rank", RectTransform::Box({-250.0f, 0.0f}, {110.0f, kRowHeight}), UiStyle::BodySize,
                 UiStyle::Gold);
    // Starts without a sprite; SetScore loads the hero's picture and hides the portrait when there
    // is none.
    UiKit::Picture(row, "Portrait", RectTransform::Box({-150.0f, 0.0f}, {88.0f, 88.0f}), nullptr);
    // ScoreListItem::kNameWidth is measured for this column, so a change of its width or letter
    // size calls for a new limit there.
    UiKit::Label(row, "Name", RectTransform::Box({40.0f, 0.0f}, {280.0f, kRowHeight}), UiStyle::SmallSize + 4,
                 UiStyle::TextMuted, Text::eAlign::Left);
    UiKit::Label(row, "Score", RectTransform::Box({240.0f, 8.0f}, {140.0f, 60.0f}), UiStyle::BodySize,
                 UiStyle::TextOnDark, Text::eAlign::Right);
    // Below the score of a row whose run can be watched.
    UiKit::Label(row, "Watch", RectTransform::Box({240.0f, -34.0f}, {140.0f, 36.0f}), UiStyle::SmallSize,
                 UiStyle::Gold, Text::eAlign::Right);
    // Finds the children above by name and takes the taps of "Button".
    row.AddComponent<ScoreListItem>();
}

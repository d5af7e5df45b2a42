/*
 * Builds the object tree of the run history and the template for one row of its list. Build leaves
 * the texts and rows empty and adds HistoryScene, which finds the objects by name and instantiates
 * BuildRow's template under "Content". The object names here and the lookups in HistoryScene must
 * therefore change together.
 */
#include "scenes/HistorySceneLayout.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"
#include "engine/VerticalLayout.h"
#include "engine/World.h"
#include "scenes/HistoryScene.h"
#include "scenes/UiKit.h"

namespace {

constexpr float kRowHeight = 104.0f;
constexpr float kListWidth = 660.0f;

}  // namespace

void HistorySceneLayout::Build(SceneObject& root) {
    UiKit::Screen(root);
    Text& title = UiKit::Label(root, "Title", RectTransform::Box({40.0f, 568.0f}, {520.0f, 80.0f}),
                               UiStyle::HeadingSize, UiStyle::Gold);
    title.bold = true;
    Text& totals = UiKit::Label(root, "Totals", RectTransform::Box({0.0f, 420.0f}, {660.0f, 180.0f}),
                                UiStyle::SmallSize, UiStyle::TextOnDark, Text::eAlign::Left);
    totals.wrap = true;
    Image& frame = UiKit::Panel(root, "List", RectTransform::Box({0.0f, -150.0f}, {kListWidth, 940.0f}));
    auto& scroll = frame.Object().AddComponent<ScrollView>();
    scroll.horizontal = false;
    // A child of the frame that holds the ScrollView, which gets it as its content below; the rows
    // are placed in it.
    SceneObject& content = root.GetWorld().CreateObject("Content", &frame.Object());
    content.Rect() = RectTransform::Box({0.0f, 0.0f}, {kListWidth, 940.0f});
    auto& layout = content.AddComponent<VerticalLayout>();
    // Eight rows of 104 with seven gaps of 8 take 888 of the 940 units of height; a ninth makes
    // 1000 and needs scrolling.
    layout.spacing = 8.0f;
    scroll.content = &content;
    UiKit::Label(root, "Empty", RectTransform::Box({0.0f, -150.0f}, {580.0f, 300.0f}), UiStyle::BodySize,
                 UiStyle::TextMuted)
        .wrap = true;

    UiKit::BackButton(root);
    // Added last, when the named objects that the controller looks up exist already.
    root.AddComponent<HistoryScene>();
}

void HistorySceneLayout::BuildRow(SceneObject& row) {
    // The row is 640 wide, 20 less than the list.
    row.Rect() = RectTransform::Box({0.0f, 0.0f}, {kListWidth - 20.0f, kRowHeight});
    row.AddComponent<Image>().color = UiStyle::SurfaceRaised;
    SceneObject& tap = row.GetWorld().CreateObject("Button", &row);
    tap.Rect() = RectTransform::Stretch();
    // Fully transparent, so the tap area spans the whole row while the row's own colour stays
    // visible.
    tap.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    tap.AddComponent<Button>();
    UiKit::Label(row, "Line", RectTransform::Box({0.0f, 20.0f}, {610.0f, 44.0f}), UiStyle::SmallSize,
                 UiStyle::TextOnDark, Text::eAlign::Left);
    UiKit::Label(row, "End", RectTransform::Box({0.0f, -24.0f}, {610.0f, 40.0f}), UiStyle::SmallSize,
                 UiStyle::TextMuted, Text::eAlign::Left);
}

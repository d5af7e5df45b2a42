/*
 * Builds the menu's objects and attaches the components that drive them. The object names are the
 * link to MenuScene, which finds its buttons and the welcome text by them. MenuScene is added
 * last, when everything it looks up has been built.
 */
#include "scenes/MenuSceneLayout.h"

#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "scenes/DailyButton.h"
#include "scenes/DialogLayouts.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuScene.h"
#include "scenes/SharedRunOpener.h"
#include "scenes/UiKit.h"

void MenuSceneLayout::Build(SceneObject& root) {
    UiKit::Screen(root);
    // Why a shared run could not be watched, above everything else.
    UiKit::Label(root, "WatchMessage", RectTransform::Box({0.0f, 590.0f}, {640.0f, 70.0f}), UiStyle::SmallSize,
                 UiStyle::TextMuted)
        .wrap = true;
    Text& welcome = UiKit::Label(root, "Welcome", RectTransform::Box({0.0f, 470.0f}, {640.0f, 150.0f}),
                                 UiStyle::HeadingSize);
    welcome.bold = true;
    // The daily challenge: its name above, the time left or why it is off below.
    Button& daily = UiKit::BigButton(root, "Daily", {0.0f, 295.0f}, {560.0f, 150.0f}, UiStyle::Daily);
    // The button's own caption moves up to make room for the note: it covers -4 to 60 and the note
    // -64 to -8, both inside the button's height of -75 to 75.
    if (SceneObject* label = daily.Object().FindChild("Text")) {
        label->Rect() = RectTransform::Box({0.0f, 28.0f}, {540.0f, 64.0f});
    }
    UiKit::Label(daily.Object(), "Note", RectTransform::Box({0.0f, -36.0f}, {540.0f, 56.0f}), UiStyle::SmallSize)
        .wrap = true;
    daily.Object().AddComponent<DailyButton>();
    // The main action lowest, where the thumb rests.
    UiKit::BigButton(root, "History", {0.0f, 125.0f}, UiStyle::BigButtonSize, UiStyle::Secondary);
    UiKit::BigButton(root, "Score", {0.0f, -25.0f}, UiStyle::BigButtonSize, UiStyle::Secondary);
    UiKit::BigButton(root, "Config", {0.0f, -175.0f}, UiStyle::BigButtonSize, UiStyle::Secondary);
    UiKit::BigButton(root, "Play", {0.0f, -360.0f}, {560.0f, 160.0f}, UiStyle::Primary);
    DialogLayouts::BuildStatusLine(root);
    // The dialogs come after the buttons so that they are drawn over them.
    DialogLayouts::BuildMainDialog(root);
    DialogLayouts::BuildLanguageDialog(root);
    root.AddComponent<SharedRunOpener>().ReturnScene = GameScenes::Menu;
    root.AddComponent<MenuScene>();
}

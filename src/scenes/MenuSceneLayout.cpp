#include "scenes/MenuSceneLayout.h"

#include "engine/SceneObject.h"
#include "scenes/DialogLayouts.h"
#include "scenes/MenuScene.h"
#include "scenes/UiKit.h"

void MenuSceneLayout::Build(SceneObject& root) {
    UiKit::Screen(root);
    Text& welcome = UiKit::Label(root, "Welcome", RectTransform::Box({0.0f, 420.0f}, {640.0f, 160.0f}),
                                 UiStyle::HeadingSize);
    welcome.bold = true;
    // The main action lowest, where the thumb rests.
    UiKit::BigButton(root, "History", {0.0f, 210.0f}, UiStyle::BigButtonSize, UiStyle::Secondary);
    UiKit::BigButton(root, "Score", {0.0f, 40.0f}, UiStyle::BigButtonSize, UiStyle::Secondary);
    UiKit::BigButton(root, "Config", {0.0f, -130.0f}, UiStyle::BigButtonSize, UiStyle::Secondary);
    UiKit::BigButton(root, "Play", {0.0f, -330.0f}, {560.0f, 160.0f}, UiStyle::Primary);
    DialogLayouts::BuildStatusLine(root);
    DialogLayouts::BuildMainDialog(root);
    DialogLayouts::BuildLanguageDialog(root);
    root.AddComponent<MenuScene>();
}

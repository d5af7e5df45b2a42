#include "scenes/ConfigSceneLayout.h"

#include "core/LanguageSelect.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "scenes/CheckButton.h"
#include "scenes/ConfigScene.h"
#include "scenes/DialogLayouts.h"
#include "scenes/UiKit.h"

namespace {

// A full-width row button with a check box at its left and its label "Text".
void CheckRow(SceneObject& root, const char* name, float y) {
    ResourceStore& resources = root.GetWorld().Resources();
    Image& face = UiKit::Panel(root, name, RectTransform::Box({0.0f, y}, {620.0f, 132.0f}), UiStyle::Surface);
    SceneObject& row = face.Object();
    row.AddComponent<Button>();

    RectTransform box;
    box.anchorMin = box.anchorMax = {0.0f, 0.5f};
    box.pivot = {0.0f, 0.5f};
    box.anchoredPosition = {32.0f, 0.0f};
    box.sizeDelta = {80.0f, 80.0f};
    UiKit::Picture(row, "Check", box, resources.LoadSprite("Sprites/UI/CheckOff"));

    RectTransform label = RectTransform::Stretch();
    label.anchoredPosition = {70.0f, 0.0f};
    label.sizeDelta = {-180.0f, 0.0f};
    UiKit::Label(row, "Text", label, UiStyle::ButtonTextSize, UiStyle::TextOnDark, Text::eAlign::Left);

    auto& check = row.AddComponent<CheckButton>();
    check.OnImage = resources.LoadSprite("Sprites/UI/CheckOn");
    check.OffImage = resources.LoadSprite("Sprites/UI/CheckOff");
}

}  // namespace

void ConfigSceneLayout::Build(SceneObject& root) {
    UiKit::Screen(root);
    Button& back = UiKit::IconButton(root, "Back", {0.0f, 0.0f}, root.GetWorld().Resources().LoadSprite("Sprites/UI/Back"));
    RectTransform& backRect = back.Object().Rect();
    backRect.anchorMin = backRect.anchorMax = {0.0f, 1.0f};
    backRect.pivot = {0.0f, 1.0f};
    backRect.anchoredPosition = {UiStyle::Margin, -UiStyle::Margin};

    CheckRow(root, "BGM", 420.0f);
    CheckRow(root, "SoundFX", 260.0f);
    CheckRow(root, "Vibration", 100.0f);
    CheckRow(root, "Tutorial", -60.0f);
    Dropdown& language = UiKit::DropdownList(root, "Language", RectTransform::Box({0.0f, -240.0f}, {620.0f, 132.0f}));
    language.Object().AddComponent<LanguageSelect>();
    DialogLayouts::BuildStatusLine(root);
    root.AddComponent<ConfigScene>();
}

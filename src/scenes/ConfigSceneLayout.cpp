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
#include "scenes/ValueStepper.h"

namespace {

constexpr float kRowWidth = 620.0f;
constexpr float kRowHeight = 116.0f;
// Where a row's stepper sits: the right end of the row.
constexpr float kStepperWidth = 276.0f;

// The label "Text" of a row, from `left` to the row's end less `rightReserved`.
void RowLabel(SceneObject& row, float left, float rightReserved) {
    RectTransform label = RectTransform::Stretch();
    const float width = kRowWidth - left - rightReserved - 24.0f;
    label.anchoredPosition = {left + width * 0.5f - kRowWidth * 0.5f, 0.0f};
    label.sizeDelta = {width - kRowWidth, 0.0f};
    UiKit::Label(row, "Text", label, UiStyle::ButtonTextSize, UiStyle::TextOnDark, Text::eAlign::Left);
}

// A "-" button, the value "Value" and a "+" button at the right end of `row`, in the child `name`.
void Stepper(SceneObject& row, const char* name) {
    SceneObject& stepper = row.AddChild(name);
    RectTransform& rect = stepper.Rect();
    rect.anchorMin = rect.anchorMax = {1.0f, 0.5f};
    rect.pivot = {1.0f, 0.5f};
    rect.anchoredPosition = {-10.0f, 0.0f};
    constexpr Vector2 kButtonSize{UiStyle::MinTapSize, UiStyle::MinTapSize};
    rect.sizeDelta = {kStepperWidth, kButtonSize.y};
    const float buttonX = (kStepperWidth - kButtonSize.x) * 0.5f;
    UiKit::IconButton(stepper, "Less", {-buttonX, 0.0f}, nullptr, "-", kButtonSize);
    UiKit::IconButton(stepper, "More", {buttonX, 0.0f}, nullptr, "+", kButtonSize);
    // One line: "100%" just fits between the buttons.
    UiKit::Label(stepper, "Value", RectTransform::Box({0.0f, 0.0f}, {kStepperWidth - 2.0f * kButtonSize.x, kButtonSize.y}),
                 UiStyle::BodySize, UiStyle::TextOnDark)
        .wrap = false;
    stepper.AddComponent<ValueStepper>();
}

// A full-width row button with a check box at its left and its label "Text";
// with `stepper`, a value stepper of that name at its right.
void CheckRow(SceneObject& root, const char* name, float y, const char* stepper = nullptr) {
    ResourceStore& resources = root.GetWorld().Resources();
    Image& face = UiKit::Panel(root, name, RectTransform::Box({0.0f, y}, {kRowWidth, kRowHeight}), UiStyle::Surface);
    SceneObject& row = face.Object();
    row.AddComponent<Button>();

    RectTransform box;
    box.anchorMin = box.anchorMax = {0.0f, 0.5f};
    box.pivot = {0.0f, 0.5f};
    box.anchoredPosition = {28.0f, 0.0f};
    box.sizeDelta = {72.0f, 72.0f};
    UiKit::Picture(row, "Check", box, resources.LoadSprite("Sprites/UI/CheckOff"));
    RowLabel(row, 120.0f, stepper ? kStepperWidth : 0.0f);
    if (stepper) {
        Stepper(row, stepper);
    }

    auto& check = row.AddComponent<CheckButton>();
    check.OnImage = resources.LoadSprite("Sprites/UI/CheckOn");
    check.OffImage = resources.LoadSprite("Sprites/UI/CheckOff");
}

// A row with its label "Text" and a value stepper "Stepper".
void StepperRow(SceneObject& root, const char* name, float y) {
    Image& face = UiKit::Panel(root, name, RectTransform::Box({0.0f, y}, {kRowWidth, kRowHeight}), UiStyle::Surface);
    RowLabel(face.Object(), 40.0f, kStepperWidth);
    Stepper(face.Object(), "Stepper");
}

}  // namespace

void ConfigSceneLayout::Build(SceneObject& root) {
    UiKit::Screen(root);
    UiKit::BackButton(root);

    // One row every kRowPitch from the top.
    constexpr float kTopRow = 400.0f, kRowPitch = 130.0f;
    CheckRow(root, "BGM", kTopRow, "Volume");
    CheckRow(root, "SoundFX", kTopRow - kRowPitch, "Volume");
    StepperRow(root, "AnimationSpeed", kTopRow - 2.0f * kRowPitch);
    CheckRow(root, "ReducedMotion", kTopRow - 3.0f * kRowPitch);
    CheckRow(root, "Tutorial", kTopRow - 4.0f * kRowPitch);
    CheckRow(root, "Vibration", kTopRow - 5.0f * kRowPitch);
    Dropdown& language =
        UiKit::DropdownList(root, "Language", RectTransform::Box({0.0f, kTopRow - 6.0f * kRowPitch}, {kRowWidth, kRowHeight}));
    language.Object().AddComponent<LanguageSelect>();
    DialogLayouts::BuildStatusLine(root);
    root.AddComponent<ConfigScene>();
}

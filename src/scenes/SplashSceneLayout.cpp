/*
 * Assembles the splash screen from UiKit parts: title, update notice, the two choices and a dialog
 * with name and password boxes. Nothing here reacts to input; SplashScene and AccountDialog are
 * attached once their parts exist. SplashScene finds its parts by the names given here, so a part
 * renamed on one side only is no longer found. Apart from the game's title, the labels start
 * without text.
 */
#include "scenes/SplashSceneLayout.h"

#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SceneObject.h"
#include "scenes/AccountDialog.h"
#include "scenes/SplashScene.h"
#include "scenes/UiKit.h"

namespace {

// A text entry box with its shown text in "Text" and a greyed hint in "Placeholder".
InputField& Field(SceneObject& parent, std::string name, Vector2 position, InputField::eContentType type) {
    Image& box = UiKit::Panel(parent, std::move(name), RectTransform::Box(position, {520.0f, 110.0f}),
                              UiStyle::SurfaceRaised);
    SceneObject& object = box.Object();
    auto& field = object.AddComponent<InputField>();
    field.contentType = type;
    field.characterLimit = 40;
    // The field takes the label itself for the typed text but the label's whole object for the
    // hint, hence the extra Object() call below.
    field.textComponent =
        &UiKit::Label(object, "Text", RectTransform::Stretch(), UiStyle::BodySize, UiStyle::TextOnDark);
    field.placeholder =
        &UiKit::Label(object, "Placeholder", RectTransform::Stretch(), UiStyle::BodySize, UiStyle::TextMuted)
             .Object();
    return field;
}

void BuildAccountDialog(SceneObject& parent) {
    SceneObject& frame = UiKit::DialogFrame(parent, "AccountDialog", {640.0f, 760.0f});
    SceneObject& box = UiKit::DialogBox(frame);
    // Below the game's title, which stays readable over the scrim.
    box.Rect().anchoredPosition.y = -50.0f;
    Text& title = UiKit::Label(box, "Title", RectTransform::Box({0.0f, 300.0f}, {560.0f, 80.0f}),
                               UiStyle::HeadingSize);
    title.bold = true;
    // The dialog fills in its texts in the current language when it opens.
    Field(box, "Name", {0.0f, 170.0f}, InputField::eContentType::Standard);
    // Only the content type sets this box apart from the name box; both stop at 40 characters.
    Field(box, "Password", {0.0f, 40.0f}, InputField::eContentType::Password);
    UiKit::Label(box, "Message", RectTransform::Box({0.0f, -60.0f}, {560.0f, 60.0f}), UiStyle::SmallSize,
                 UiStyle::Danger);
    UiKit::BigButton(box, "SignIn", {-140.0f, -170.0f}, UiStyle::DialogButtonSize, UiStyle::Primary);
    UiKit::BigButton(box, "Create", {140.0f, -170.0f}, UiStyle::DialogButtonSize, UiStyle::Secondary);
    UiKit::BigButton(box, "Cancel", {0.0f, -300.0f}, {540.0f, 100.0f}, UiStyle::Surface);
    // Sits on the frame, the object named AccountDialog, because SplashScene looks the component
    // up under that name.
    frame.AddComponent<AccountDialog>();
}

}  // namespace

void SplashSceneLayout::Build(SceneObject& root) {
    UiKit::Screen(root);
    Text& title = UiKit::Label(root, "Title", RectTransform::Box({0.0f, 380.0f}, {640.0f, 200.0f}),
                               UiStyle::TitleSize, UiStyle::Gold);
    title.text = "Tapcrawl";
    title.bold = true;
    UiKit::Label(root, "Update", RectTransform::Box({0.0f, 180.0f}, {640.0f, 120.0f}), UiStyle::BodySize,
                 UiStyle::Gold);
    // Both choices low on the screen, under the thumb.
    UiKit::BigButton(root, "Account", {0.0f, -200.0f}, UiStyle::BigButtonSize, UiStyle::Primary);
    UiKit::BigButton(root, "Anonymous", {0.0f, -380.0f}, UiStyle::BigButtonSize, UiStyle::Secondary);
    // Built after the choices, so its scrim lies over them when the dialog is shown.
    BuildAccountDialog(root);
    // Comes last, so the buttons and the dialog exist by the time SplashScene looks for them.
    root.AddComponent<SplashScene>();
}

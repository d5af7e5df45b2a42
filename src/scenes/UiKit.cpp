/*
 * Assembles widgets from scene objects, rectangles and engine components. Panel, Label and Picture
 * are the basic pieces; the buttons, the switch, the drop-down and the dialog frame combine them
 * with further components. Screen differs in that it paints the object it is given instead of
 * adding a child. No state is kept here: the returned references point at components held by the
 * scene objects, and child names such as "Text", "Label" and "Box" are what other code relies on
 * to find the pieces.
 */
#include "scenes/UiKit.h"

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "scenes/DropdownView.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Toggle.h"
#include "engine/World.h"

namespace {

// The perceived brightness of a colour, 0..1.
float Luminance(Color color) { return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b; }

}  // namespace

Image& UiKit::Screen(SceneObject& root) {
    root.Rect() = RectTransform::Stretch();
    Image& background = root.AddComponent<Image>();
    background.color = UiStyle::Background;
    return background;
}

Image& UiKit::Panel(SceneObject& parent, std::string name, const RectTransform& rect, Color color) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.Rect() = rect;
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = UiStyle::CornerRadius;
    return image;
}

Text& UiKit::Label(SceneObject& parent, std::string name, const RectTransform& rect, int fontSize, Color color,
                   Text::eAlign alignment) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.Rect() = rect;
    Text& text = object.AddComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = alignment;
    return text;
}

Image& UiKit::Picture(SceneObject& parent, std::string name, const RectTransform& rect, SpriteRef sprite) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.Rect() = rect;
    Image& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    // Pictures decorate; taps go to the control they sit on.
    image.raycastTarget = false;
    return image;
}

Button& UiKit::BigButton(SceneObject& parent, std::string name, Vector2 position, Vector2 size, Color fill) {
    // The panel's image serves as the button's face: Button goes on the same object, so the
    // picture and the tap area share one rectangle.
    Image& face = Panel(parent, std::move(name), RectTransform::Box(position, size), fill);
    SceneObject& object = face.Object();
    Button& button = object.AddComponent<Button>();
    // Only the style is set here; the caller supplies the words through the child "Text".
    Text& label = Label(object, "Text", RectTransform::Stretch(), UiStyle::ButtonTextSize, TextColorOn(fill));
    label.bold = true;
    return button;
}

Button& UiKit::IconButton(SceneObject& parent, std::string name, Vector2 position, SpriteRef sprite,
                          const std::string& label, Vector2 size) {
    Image& face = Panel(parent, std::move(name), RectTransform::Box(position, size), UiStyle::SurfaceRaised);
    SceneObject& object = face.Object();
    Button& button = object.AddComponent<Button>();
    // The button gets either the child "Icon" or the child "Text", never both, so code that looks
    // one up must allow for its absence.
    if (sprite) {
        RectTransform inset = RectTransform::Stretch();
        // On stretched anchors sizeDelta is added to the parent's size: a 112 x 112 button leaves
        // 88 x 88 for the picture, 12 free on each side.
        inset.sizeDelta = {-24.0f, -24.0f};
        Picture(object, "Icon", inset, std::move(sprite));
    } else {
        Text& text = Label(object, "Text", RectTransform::Stretch(), UiStyle::HeadingSize);
        text.text = label;
        text.bold = true;
    }
    return button;
}

Button& UiKit::BackButton(SceneObject& root) {
    // The position given here is replaced below; only the size from IconButton stays.
    Button& back = IconButton(root, "Back", {0.0f, 0.0f}, root.GetWorld().Resources().LoadSprite("Sprites/UI/Back"));
    RectTransform& rect = back.Object().Rect();
    // Anchor and pivot share the top-left corner, so the position is the distance between the two
    // corners. Since y grows upwards, a margin of 40 becomes 40 to the right and -40 for down,
    // whatever the screen's size.
    rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
    rect.pivot = {0.0f, 1.0f};
    rect.anchoredPosition = {UiStyle::Margin, -UiStyle::Margin};
    return back;
}

Toggle& UiKit::Switch(SceneObject& parent, std::string name, const RectTransform& rect) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.Rect() = rect;
    // The whole row catches the tap, not only the small box.
    Image& row = object.AddComponent<Image>();
    // Invisible, but still an Image, which gives the row an area to hit. The check box is a
    // Picture and lets taps through to it.
    row.color = Color::Clear();
    Toggle& toggle = object.AddComponent<Toggle>();

    RectTransform box;
    // Pinned to the middle of the left edge, so the box stays centred vertically in a row of any
    // height.
    box.anchorMin = box.anchorMax = {0.0f, 0.5f};
    box.pivot = {0.0f, 0.5f};
    box.sizeDelta = {72.0f, 72.0f};
    ResourceStore& resources = parent.GetWorld().Resources();
    // The box starts with the off picture; the on picture appears only through the onValueChanged
    // handler below.
    Image& check = Picture(object, "Checkmark", box, resources.LoadSprite("Sprites/UI/CheckOff"));
    // The box shows the switch's state; both live and end with the switch's object.
    toggle.onValueChanged.Add([&check, on = resources.LoadSprite("Sprites/UI/CheckOn"),
                               off = check.sprite](bool isOn) { check.sprite = isOn ? on : off; });

    RectTransform labelRect = RectTransform::Stretch();
    // Shifting by 50 and narrowing by 100 moves only the left edge: in a row 600 wide the label
    // covers 100 to 600, clear of the box, which ends at 72.
    labelRect.anchoredPosition = {50.0f, 0.0f};
    labelRect.sizeDelta = {-100.0f, 0.0f};
    Label(object, "Label", labelRect, UiStyle::BodySize, UiStyle::TextOnDark, Text::eAlign::Left);
    return toggle;
}

Dropdown& UiKit::DropdownList(SceneObject& parent, std::string name, const RectTransform& rect) {
    Image& face = Panel(parent, std::move(name), rect, UiStyle::SurfaceRaised);
    Dropdown& dropdown = face.Object().AddComponent<Dropdown>();
    Label(face.Object(), "Caption", RectTransform::Stretch(), UiStyle::BodySize, UiStyle::TextOnDark);
    face.Object().AddComponent<DropdownView>();
    return dropdown;
}

SceneObject& UiKit::DialogFrame(SceneObject& parent, std::string name, Vector2 boxSize) {
    SceneObject& frame = parent.AddChild(std::move(name));
    frame.Rect() = RectTransform::Stretch();
    Image& scrim = frame.AddComponent<Image>();
    scrim.color = UiStyle::Scrim;
    // The box is a child of the scrim's object, so showing, hiding or removing the frame takes the
    // box and its contents along.
    Panel(frame, "Box", RectTransform::Box({0.0f, 0.0f}, boxSize), UiStyle::Surface);
    return frame;
}

// The frame must still have its child "Box", because the search result is dereferenced without a
// check.
SceneObject& UiKit::DialogBox(SceneObject& frame) { return *frame.FindChild("Box"); }

Color UiKit::TextColorOn(Color fill) {
    // Bright fills get dark text. Primary comes to about 0.67 and takes TextOnPrimary; Secondary
    // comes to about 0.42 and takes TextOnDark.
    return Luminance(fill) > 0.55f ? UiStyle::TextOnPrimary : UiStyle::TextOnDark;
}

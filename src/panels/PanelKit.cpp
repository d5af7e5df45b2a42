/*
 * Creates child objects with the panels' common look and returns the new part, so that callers can
 * adjust it further. AddImage, AddText and AddButton all place their object through AddBox; the
 * caller passes positions and sizes in canvas pixels.
 */
#include "panels/PanelKit.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

SceneObject& PanelKit::AddBox(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    SceneObject& child = parent.AddChild(name);
    child.Rect() = RectTransform::Box(position, size);
    return child;
}

SceneObject& PanelKit::AddStretch(SceneObject& parent, const std::string& name) {
    SceneObject& child = parent.AddChild(name);
    child.Rect() = RectTransform::Stretch();
    return child;
}

Image& PanelKit::AddImage(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                          Color color) {
    auto& image = AddBox(parent, name, position, size).AddComponent<Image>();
    image.color = color;
    image.preserveAspect = true;
    // Pictures let taps through, so an icon laid over a button does not block it. A picture that
    // must catch taps has to turn this back on.
    image.raycastTarget = false;
    return image;
}

Text& PanelKit::AddText(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                        Color color) {
    auto& text = AddBox(parent, name, position, size).AddComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    return text;
}

Button& PanelKit::AddButton(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    SceneObject& object = AddBox(parent, name, position, size);
    auto& image = object.AddComponent<Image>();
    image.color = kButtonColor;
    image.cornerRadius = kCorner;
    auto& button = object.AddComponent<Button>();
    // The caption is a child that fills the button. Its name matters: ResultButton finds its
    // caption by "Text".
    auto& caption = AddStretch(object, "Text").AddComponent<Text>();
    caption.fontSize = kBodyFont;
    caption.bold = true;
    caption.color = kTextColor;
    return button;
}

// Adds the Image to the object itself rather than to a child, and leaves raycastTarget at the
// Image default; callers that want taps to pass clear it on the returned image.
Image& PanelKit::SetBackground(SceneObject& object, Color color) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = kCorner;
    return image;
}

#pragma once

#include "engine/Color.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "scenes/UiStyle.h"

#include <string>

class Button;
class Dropdown;
class Image;
class SceneObject;
class Toggle;

// Builders for the pieces every screen is made of, in the one style of
// UiStyle. Each adds a child named `name` to `parent` and answers its main
// widget; the screens and dialogs find the pieces again by those names.
class UiKit {
public:
    UiKit() = delete;

    // Fills `root` with the canvas: stretched over the screen, painted in the background colour.
    static Image& Screen(SceneObject& root);
    // A rounded box of colour `color`.
    static Image& Panel(SceneObject& parent, std::string name, const RectTransform& rect,
                        Color color = UiStyle::Surface);
    // A line or block of text.
    static Text& Label(SceneObject& parent, std::string name, const RectTransform& rect,
                       int fontSize = UiStyle::BodySize, Color color = UiStyle::TextOnDark,
                       Text::eAlign alignment = Text::eAlign::Center);
    // A picture kept at its own proportions.
    static Image& Picture(SceneObject& parent, std::string name, const RectTransform& rect, SpriteRef sprite);
    // A large filled button with its label in the child text "Text".
    static Button& BigButton(SceneObject& parent, std::string name, Vector2 position,
                             Vector2 size = UiStyle::BigButtonSize, Color fill = UiStyle::Primary);
    // A square button showing a picture, or the label in its child text "Text" when there is none.
    static Button& IconButton(SceneObject& parent, std::string name, Vector2 position, SpriteRef sprite,
                              const std::string& label = {}, Vector2 size = UiStyle::IconButtonSize);
    // The screens' back control "Back", in the top-left corner.
    static Button& BackButton(SceneObject& root);
    // An on/off switch with a check box "Checkmark" and its text in the child "Label".
    static Toggle& Switch(SceneObject& parent, std::string name, const RectTransform& rect);
    // A drop-down list with the caption box.
    static Dropdown& DropdownList(SceneObject& parent, std::string name, const RectTransform& rect);
    // A dialog: a full-screen scrim that catches every tap behind it, with the
    // box "Box" of `boxSize` in the middle. Answers the scrim's object, which
    // the dialog's component goes on; the pieces go into the box.
    static SceneObject& DialogFrame(SceneObject& parent, std::string name, Vector2 boxSize);

    // The box of a frame made by DialogFrame.
    static SceneObject& DialogBox(SceneObject& frame);
    // The label colour that reads on a button filled with `fill`.
    static Color TextColorOn(Color fill);
};

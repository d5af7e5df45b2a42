#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"

#include <string>

class Button;
class Image;
class SceneObject;
class Text;

// The shared look of the play screen's panels and dialogs on the 720 x 1280
// portrait canvas: one palette, large type readable at arm's length and tap
// targets of at least 96 canvas pixels for a thumb.
class PanelKit {
public:
    PanelKit() = delete;

    // The same dark palette, gold accent and sizes as the screens around play.
    static constexpr Color kPanelColor{0.149f, 0.165f, 0.224f, 1.0f};
    static constexpr Color kDialogColor{0.212f, 0.231f, 0.306f, 1.0f};
    static constexpr Color kShadeColor{0.0f, 0.0f, 0.0f, 0.62f};
    static constexpr Color kButtonColor{0.290f, 0.431f, 0.690f, 1.0f};
    static constexpr Color kAccentColor{1.0f, 0.820f, 0.302f, 1.0f};
    static constexpr Color kTextColor{0.957f, 0.945f, 0.910f, 1.0f};
    static constexpr Color kDimTextColor{0.663f, 0.682f, 0.749f, 1.0f};
    static constexpr Color kCoolColor{0.55f, 0.85f, 1.0f, 1.0f};
    static constexpr Color kEffectColor{0.70f, 1.0f, 0.60f, 1.0f};

    static constexpr float kTapSize = 96.0f;
    static constexpr float kCorner = 24.0f;
    static constexpr int kTitleFont = 44;
    static constexpr int kBodyFont = 34;
    static constexpr int kSmallFont = 28;

    // A child at `position` (from the parent's centre) of `size`.
    static SceneObject& AddBox(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size);
    // A child that fills the parent.
    static SceneObject& AddStretch(SceneObject& parent, const std::string& name);
    static Image& AddImage(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                           Color color = Color::White());
    static Text& AddText(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         int fontSize = kBodyFont, Color color = kTextColor);
    // A rounded button with a caption child "Text".
    static Button& AddButton(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size);
    // A rounded panel background on `object` itself.
    static Image& SetBackground(SceneObject& object, Color color);
};

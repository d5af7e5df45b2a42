#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"

// The one look of every screen: a dark dungeon palette with warm gold for the
// main action, text sizes readable at arm's length on the 720 x 1280 portrait
// canvas, and tap targets no smaller than a thumb.
struct UiStyle {
    UiStyle() = delete;

    // Palette.
    static constexpr Color Background{0.075f, 0.082f, 0.118f, 1.0f};
    static constexpr Color Surface{0.149f, 0.165f, 0.224f, 1.0f};
    static constexpr Color SurfaceRaised{0.212f, 0.231f, 0.306f, 1.0f};
    static constexpr Color Primary{0.929f, 0.627f, 0.212f, 1.0f};      // the screen's main action
    static constexpr Color Secondary{0.290f, 0.431f, 0.690f, 1.0f};    // other actions
    static constexpr Color Daily{0.180f, 0.533f, 0.478f, 1.0f};        // the daily challenge
    static constexpr Color Danger{0.769f, 0.275f, 0.259f, 1.0f};
    static constexpr Color TextOnDark{0.957f, 0.945f, 0.910f, 1.0f};
    static constexpr Color TextMuted{0.663f, 0.682f, 0.749f, 1.0f};
    static constexpr Color TextOnPrimary{0.122f, 0.086f, 0.039f, 1.0f};
    static constexpr Color Gold{1.0f, 0.820f, 0.302f, 1.0f};
    static constexpr Color Scrim{0.0f, 0.0f, 0.0f, 0.62f};             // behind a dialog

    // Text sizes in canvas pixels.
    static constexpr int TitleSize = 60;
    static constexpr int HeadingSize = 44;
    static constexpr int BodySize = 34;
    static constexpr int ButtonTextSize = 40;
    static constexpr int SmallSize = 24;

    // Shapes.
    static constexpr Vector2 CanvasSize{720.0f, 1280.0f};
    static constexpr Vector2 BigButtonSize{560.0f, 128.0f};
    static constexpr Vector2 DialogButtonSize{260.0f, 120.0f};
    static constexpr Vector2 IconButtonSize{112.0f, 112.0f};
    static constexpr float MinTapSize = 96.0f;
    static constexpr float Margin = 40.0f;
    static constexpr float CornerRadius = 24.0f;
};

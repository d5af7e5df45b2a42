#pragma once

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <string_view>

// A rectangle in output pixels, y growing downwards.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// One thing to draw this frame, already placed in output pixels: a plain
// (optionally rounded) box, a picture or a text. The text points into its
// widget and is valid until the scene changes.
struct DrawCommand {
    enum class eKind { Box, Picture, Label };

    eKind kind = eKind::Box;
    // The widget it was made from, so a frame's commands can be matched with the last frame's.
    const void* source = nullptr;
    PixelRect rect;
    Color color;
    bool clipped = false;
    PixelRect clip;

    // Box.
    float cornerRadius = 0.0f;
    // Picture.
    const Sprite* sprite = nullptr;
    Image::eType imageType = Image::eType::Simple;
    float border = 0.0f;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    // Label: the font size in pixels before the object's scale, which the
    // drawn texture then gets, so a popping number is not re-rendered.
    std::string_view text;
    int fontPixels = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool bold = false;
    bool wrap = false;
    Text::eAlign align = Text::eAlign::Center;
};

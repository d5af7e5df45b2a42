#pragma once

#include "engine/Sprite.h"

// Shared pictures made in code.
class TextureUtil {
public:
    // The shared empty picture: the platform's 1x1 black texture, rectangle
    // (0, 0, 1, 1), pivot (0, 0). Built-in skills and empty slots show it.
    static const SpriteRef& emptySprite();
};

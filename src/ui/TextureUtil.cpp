/*
 * Builds the empty sprite once, on the first call, and returns a reference to that same shared
 * object afterwards.
 */
#include "ui/TextureUtil.h"

const SpriteRef& TextureUtil::emptySprite() {
    static const SpriteRef sprite = [] {
        auto empty = std::make_shared<Sprite>();
        empty->path = "";
        empty->rect = {{0.0f, 0.0f}, {1.0f, 1.0f}};
        empty->pivot = {0.0f, 0.0f};
        empty->builtInBlack = true;
        return empty;
    }();
    return sprite;
}

#pragma once

#include "engine/Vector2.h"

#include <filesystem>
#include <memory>
#include <string>

// A picture: a resource path resolved to its file, or a built-in texture.
// The platform that draws decides how to rasterise the file.
struct Sprite {
    std::string path;                // resource path, without extension
    std::filesystem::path file;      // the file it resolved to; empty for a built-in texture
    Rect rect{{0.0f, 0.0f}, {1.0f, 1.0f}};
    Vector2 pivot{0.5f, 0.5f};
    bool builtInBlack = false;       // the platform's 1x1 black texture
};

// Pictures are shared, read-only; none (a null pointer) is "no picture".
using SpriteRef = std::shared_ptr<const Sprite>;

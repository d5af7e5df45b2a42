#pragma once

#include "SdlFixture.h"

#include "engine/SceneObject.h"
#include "platform/sdl/DrawCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Where the last frame's texts landed on screen (their visible pixels, not
// their widgets' boxes) and where scene objects lie, all in output pixels
// with y growing downwards: for checks that nothing is cut off by the
// screen's edge or drawn where something else is.
struct DrawnText {
    std::string text;
    PixelRect rect;
    int lines = 0;
    const void* source = nullptr;
};

inline std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
    return out << "[" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
}

inline bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// `inner` lies in `outer`, allowing `slack` pixels for rounding.
inline bool Inside(const PixelRect& inner, const PixelRect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

// The texts the last frame drew.
inline std::vector<DrawnText> DrawnTexts(SdlFixture& window) {
    std::vector<DrawnText> texts;
    for (const DrawCommand& command : window.loop->DrawList()) {
        if (command.kind != DrawCommand::eKind::Label || command.text.empty()) {
            continue;
        }
        if (const auto rect = window.loop->Renderer().LabelInk(command)) {
            texts.push_back({std::string(command.text), *rect, window.loop->Renderer().LabelLines(command),
                             command.source});
        }
    }
    return texts;
}

// The drawn text of the widget `text`; fails the test when the last frame did not draw it.
inline DrawnText DrawnTextOf(SdlFixture& window, const Text& text) {
    for (const DrawnText& drawn : DrawnTexts(window)) {
        if (drawn.source == &text) {
            return drawn;
        }
    }
    ADD_FAILURE() << "\"" << text.text << "\" was not drawn";
    return {};
}

// The lines `text` has of its own; drawn in more, the wrap broke one of them.
inline int OwnLines(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The whole output.
inline PixelRect Screen(SdlFixture& window) {
    const Vector2 output = window.platform->Window().OutputSize();
    return {0.0f, 0.0f, output.x, output.y};
}

// The rectangle of `object` on screen.
inline PixelRect OnScreen(SdlFixture& window, const SceneObject& object) {
    const Vector2 output = window.platform->Window().OutputSize();
    const Vector2 canvas = window.world->CanvasRect().size;
    const Vector2 scale{output.x / canvas.x, output.y / canvas.y};
    const Rect rect = object.WorldRect();
    return {rect.min.x * scale.x, (canvas.y - rect.Max().y) * scale.y, rect.size.x * scale.x, rect.size.y * scale.y};
}

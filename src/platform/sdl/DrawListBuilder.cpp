/*
 * Flattens the scene tree into draw commands whose positions, clips and sizes are already in
 * output pixels. Build first stores the canvas height and the pixels per canvas unit, which
 * ToPixels and Visit then read, and starts Visit at each root with an unscaled, unclipped frame.
 * Visit goes down depth first, handing each child its parent's resolved rectangle, accumulated
 * scale and clip, so the order of the list is the order of painting. Digest hashes the finished
 * list and therefore describes the latest Build.
 */
#include "platform/sdl/DrawListBuilder.h"

#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// What a control that cannot be used is multiplied by.
constexpr Color kDimmed{0.6f, 0.6f, 0.6f, 1.0f};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Rectangles that do not meet give a zero width or height rather than a negative one, which a
// later step would take for a mirrored rectangle.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool IsDimmed(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto* selectable = dynamic_cast<const Selectable*>(component.get())) {
            return !selectable->interactable;
        }
    }
    return false;
}

// FNV-1a over the bytes of plain values.
class Digester {
public:
    // The raw bytes are hashed, so T has to be trivially copyable and free of padding, whose unset
    // bytes could make equal values hash differently.
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        AddBytes(bytes, sizeof(T));
    }
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

}  // namespace

void DrawListBuilder::Build(const World& world, Vector2 outputPixels) {
    m_commands.clear();
    const ::Rect canvas = world.CanvasRect();
    m_canvasHeight = canvas.size.y;
    // A canvas 720 units wide on 1080 pixels gives 1.5 pixels per unit; an empty canvas side falls
    // back to 1 instead of dividing by zero.
    m_pixelsPerUnit = {canvas.size.x > 0 ? outputPixels.x / canvas.size.x : 1.0f,
                       canvas.size.y > 0 ? outputPixels.y / canvas.size.y : 1.0f};
    const Frame root{canvas, {1.0f, 1.0f}, false, {}};
    for (const SceneObject* object : world.Roots()) {
        Visit(*object, root);
    }
}

PixelRect DrawListBuilder::ToPixels(const ::Rect& rect) const {
    // The rectangle's top edge becomes its pixel y: on a canvas 1280 high at 1.5 pixels per unit,
    // min.y 100 with height 50 lands at (1280 - 100 - 50) * 1.5 = 1695.
    return {rect.min.x * m_pixelsPerUnit.x, (m_canvasHeight - rect.min.y - rect.size.y) * m_pixelsPerUnit.y,
            rect.size.x * m_pixelsPerUnit.x, rect.size.y * m_pixelsPerUnit.y};
}

void DrawListBuilder::Visit(const SceneObject& object, const Frame& parent) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.IsActiveSelf() || object.IsDestroyed()) {
        return;
    }
    // The same placement as SceneObject::WorldRect, computed once per object on the way down.
    const RectTransform& transform = object.Rect();
    ::Rect rect = transform.Resolve(parent.rect);
    // Scaling keeps the pivot point still: min 0, size 100, pivot 0.5 and scale 2 give size 200
    // and min -50, with the pivot at 50 both times.
    const Vector2 pivotPoint = rect.min + Vector2::Scale(rect.size, transform.pivot);
    rect.size = Vector2::Scale(rect.size, transform.localScale);
    rect.min = pivotPoint - Vector2::Scale(rect.size, transform.pivot);
    Frame frame{rect, Vector2::Scale(parent.scale, transform.localScale), parent.clipped, parent.clip};

    const PixelRect pixels = ToPixels(rect);
    const bool dimmed = IsDimmed(object);
    for (const auto& component : object.Components()) {
        if (!component->IsEnabled()) {
            continue;
        }
        DrawCommand command;
        command.source = component.get();
        command.rect = pixels;
        // The clip comes from the parent, so a scroll view's own graphics are not cut by the clip
        // it sets up for its children below.
        command.clipped = parent.clipped;
        command.clip = parent.clip;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            command.color = dimmed ? Multiply(image->color, kDimmed) : image->color;
            if (image->sprite && image->sprite->builtInBlack) {
                command.kind = DrawCommand::eKind::Box;
                command.color = Multiply(Color::Black(), command.color);
            } else if (image->sprite) {
                command.kind = DrawCommand::eKind::Picture;
                command.sprite = image->sprite.get();
                command.imageType = image->type;
                command.border = image->border * m_pixelsPerUnit.y * frame.scale.y;
                command.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
                command.preserveAspect = image->preserveAspect;
            } else {
                command.kind = DrawCommand::eKind::Box;
                command.cornerRadius = image->cornerRadius * m_pixelsPerUnit.y * std::abs(frame.scale.y);
            }
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            if (text->text.empty()) {
                continue;
            }
            command.kind = DrawCommand::eKind::Label;
            command.color = dimmed ? Multiply(text->color, kDimmed) : text->color;
            command.text = text->text;
            // The object's scale is left out and travels in scaleX and scaleY; the size never
            // drops below one pixel.
            command.fontPixels = std::max(1, static_cast<int>(std::lround(text->fontSize * m_pixelsPerUnit.y)));
            command.scaleX = frame.scale.x;
            command.scaleY = frame.scale.y;
            command.bold = text->bold;
            command.wrap = text->wrap;
            command.align = text->alignment;
        } else {
            continue;
        }
        // Compared with zero instead of tested for being positive, because a negative scale gives
        // a negative size that still has to be drawn.
        if (command.color.a > 0.001f && command.rect.w != 0.0f && command.rect.h != 0.0f) {
            m_commands.push_back(command);
        }
    }

    if (object.GetComponent<ScrollView>()) {
        // Nested scroll views narrow the clip step by step, so inner content stays within every
        // view around it.
        frame.clip = frame.clipped ? Intersect(frame.clip, pixels) : pixels;
        frame.clipped = true;
    }
    for (const auto& child : object.Children()) {
        Visit(*child, frame);
    }
}

std::uint64_t DrawListBuilder::Digest() const {
    Digester digest;
    digest.Add(m_commands.size());
    for (const DrawCommand& command : m_commands) {
        digest.Add(command.kind);
        digest.Add(command.rect);
        digest.Add(command.color);
        digest.Add(command.clipped);
        if (command.clipped) {
            // Left out for unclipped commands, whose clip has no effect on the picture.
            digest.Add(command.clip);
        }
        digest.Add(command.cornerRadius);
        // Hashed by address, so a picture changed in place under the same Sprite leaves the digest
        // as it was.
        digest.Add(command.sprite);
        digest.Add(command.imageType);
        digest.Add(command.border);
        digest.Add(command.fillAmount);
        digest.Add(command.preserveAspect);
        digest.AddBytes(command.text.data(), command.text.size());
        digest.Add(command.text.size());
        digest.Add(command.fontPixels);
        digest.Add(command.scaleX);
        digest.Add(command.scaleY);
        digest.Add(command.bold);
        digest.Add(command.wrap);
        digest.Add(command.align);
    }
    return digest.Value();
}

#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"
#include "view/Updater.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

class Graphic;
class Text;

// A floating number over a card: it rises, swells and drifts half its
// sideways drift, then rises further, drifts the other half, shrinks and
// fades. Positions are canvas positions of the floater's centre.
class DamageFloater : public Component {
public:
    Updater Timing;
    bool AutoStart = false;
    float ScaleStart = 1.0f;
    float ScaleOn = 1.3f;
    float ScaleEnd = 1.0f;
    ::Color Color{1.0f, 0.0f, 0.0f, 1.0f};  // its alpha is not used
    float AlphaStart = 1.0f;
    float AlphaOn = 1.0f;
    float AlphaEnd = 0.5f;
    Vector2 XMinMax{0.0f, 0.0f};     // range of the total sideways drift
    Vector2 YOnMinMax{0.0f, 0.0f};   // range of the rise during up and on
    Vector2 YEndMinMax{0.0f, 0.0f};  // range of the further rise during down
    Vector2 Offset{0.0f, 0.0f};      // start offset from the pushed position

    void SetText(std::string_view text);
    void StartFloating(Vector2 startPosition);
    void StopFloating();
    void SetPosition(Vector2 position);
    void SetScale(float ratio);
    void SetColor(const ::Color& color);
    ::Color GetColor(float alpha) const;

    // Switched on and floating.
    bool IsFloating() const;
    Vector2 GetPosition() const;
    const Text* GetText() const { return m_text; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    // The parent's canvas rectangle and scale, remembered with what they were
    // worked out from: the parent chain, each link's rectangle and the canvas.
    // A floater moves every fixed step while its parents stand still, so the
    // climb up the chain is made again only once any of these differs.
    struct ParentFrame {
        static constexpr std::size_t kMaxDepth = 8;
        std::array<const SceneObject*, kMaxDepth> chain{};
        std::array<RectTransform, kMaxDepth> rects{};
        std::size_t depth = 0;  // 0: nothing remembered
        ::Rect canvas;
        ::Rect rect;
        Vector2 scale;
        // Every link's scale is exactly 1, so the floater's own scale is its world scale as it is.
        bool unitScales = false;

        // Whether the remembered values still hold for `parent`'s chain on `canvas`.
        bool Holds(const SceneObject& parent, const ::Rect& canvas) const;
        // Remembers `parent`'s values; false, remembering nothing, for a chain too deep to keep.
        bool Take(const SceneObject& parent, const ::Rect& canvas);
    };

    // The scale GetPosition sizes the floater by: its own against its parent's, from the remembered values.
    Vector2 OwnScale(Vector2 localScale) const;

    Vector2 m_basePosition;
    Vector2 m_baseScale{1.0f, 1.0f};
    float m_halfOffsetX = 0.0f;
    float m_offsetOnY = 0.0f;
    float m_offsetEndY = 0.0f;
    std::vector<Graphic*> m_graphics;
    Text* m_text = nullptr;
    mutable ParentFrame m_parentFrame;
};

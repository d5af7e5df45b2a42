/*
 * Runs one floating label from appearance to hiding. StartFloating shows the object, draws a
 * random drift, restarts Timing and applies the starting look; each fixed step then works out
 * position, scale and colour from the Timing ratio until it finishes and StopFloating hides the
 * object again. Positions are centres of the object's world rectangle, and moving means measuring
 * the present centre first. As that happens on every step, the parent chain's values are
 * remembered in m_parentFrame and taken again only when the chain or the canvas differs.
 */
#include "view/DamageFloater.h"

#include "engine/Graphic.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "view/EffectMath.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Equal bits give equal results, so values worked out from them stay exact.
// Compared whole: both kinds are floats only, without padding.
static_assert(sizeof(RectTransform) == 12 * sizeof(float) && sizeof(::Rect) == 4 * sizeof(float));
template <typename T>
bool SameBits(const T& a, const T& b) {
    // 0.0 and -0.0 count as different here, which costs no more than a fresh Take.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool DamageFloater::ParentFrame::Holds(const SceneObject& parent, const ::Rect& canvasRect) const {
    std::size_t i = 0;
    for (const SceneObject* node = &parent; node; node = node->Parent(), ++i) {
        // The depth test comes first: it ends the walk when the chain has grown, before an entry
        // beyond the remembered ones is read.
        if (i == depth || chain[i] != node || !SameBits(rects[i], node->Rect())) {
            return false;
        }
    }
    // A chain that has become shorter runs out of nodes with i below depth.
    return i == depth && SameBits(canvas, canvasRect);
}

bool DamageFloater::ParentFrame::Take(const SceneObject& parent, const ::Rect& canvasRect) {
    depth = 0;
    std::size_t i = 0;
    for (const SceneObject* node = &parent; node; node = node->Parent(), ++i) {
        if (i == kMaxDepth) {
            // depth is still 0 here, so Holds refuses this half-filled frame at its first node and
            // GetPosition keeps using WorldRect.
            return false;
        }
        chain[i] = node;
        rects[i] = node->Rect();
    }
    depth = i;
    canvas = canvasRect;
    rect = parent.WorldRect();
    scale = parent.WorldScale();
    // Entries past depth may be left over from a longer chain, so they are not looked at.
    unitScales = std::all_of(rects.begin(), rects.begin() + static_cast<std::ptrdiff_t>(depth),
                             [](const RectTransform& link) { return SameBits(link.localScale, Vector2{1.0f, 1.0f}); });
    return true;
}

void DamageFloater::SetText(std::string_view text) {
    if (m_text) {
        m_text->text = text;
    }
}

void DamageFloater::StartFloating(Vector2 startPosition) {
    // Showing the object may run its creation step, so it comes before the set-up.
    Object().SetActive(true);
    SetEnabled(true);
    m_basePosition = startPosition;
    // The drift is looks only: drawn from the cosmetic stream.
    Random& random = Random::Cosmetic();
    // Half the draw is reached at the peak and the whole at the end: a draw of 40 gives 20, then
    // 40.
    m_halfOffsetX = random.Range(XMinMax.x, XMinMax.y) * 0.5f;
    m_offsetOnY = random.Range(YOnMinMax.x, YOnMinMax.y);
    m_offsetEndY = random.Range(YEndMinMax.x, YEndMinMax.y);
    Timing.Initialize();
    SetPosition(startPosition);
    SetScale(ScaleStart);
    SetColor(GetColor(AlphaStart));
}

void DamageFloater::StopFloating() {
    SetEnabled(false);
    Object().SetActive(false);
}

void DamageFloater::SetPosition(Vector2 position) {
    // Anchored offsets are canvas units in this scene layer, so moving the
    // centre by d moves the anchored position by d.
    Object().Rect().anchoredPosition += position - GetPosition();
}

Vector2 DamageFloater::GetPosition() const {
    const SceneObject& object = Object();
    const SceneObject* parent = object.Parent();
    const ::Rect canvas = object.GetWorld().CanvasRect();
    if (!parent || (!m_parentFrame.Holds(*parent, canvas) && !m_parentFrame.Take(*parent, canvas))) {
        return object.WorldRect().Center();
    }
    // As SceneObject::WorldRect places this object, on the remembered parent values.
    const RectTransform& own = object.Rect();
    return own.Place(m_parentFrame.rect, OwnScale(own.localScale)).Center();
}

Vector2 DamageFloater::OwnScale(Vector2 localScale) const {
    // Times and divided by exact ones, the scale would come out as it went in.
    if (m_parentFrame.unitScales) {
        return localScale;
    }
    Vector2 scale = localScale;
    for (std::size_t i = 0; i < m_parentFrame.depth; ++i) {
        // Own scale 3 under local scales 2 and 0.5, with a parent scale of 1, gives 3 * 2 * 0.5 /
        // 1 = 3. A zero parent scale yields 0 instead of a division by zero.
        scale = Vector2::Scale(scale, m_parentFrame.rects[i].localScale);
    }
    const Vector2 parentScale = m_parentFrame.scale;
    return {parentScale.x != 0 ? scale.x / parentScale.x : 0, parentScale.y != 0 ? scale.y / parentScale.y : 0};
}

void DamageFloater::SetScale(float ratio) { Object().Rect().localScale = m_baseScale * ratio; }

void DamageFloater::SetColor(const ::Color& color) {
    for (Graphic* graphic : m_graphics) {
        graphic->color = color;
    }
}

::Color DamageFloater::GetColor(float alpha) const { return Color.WithAlpha(alpha); }

bool DamageFloater::IsFloating() const { return IsEnabled() && Object().IsActiveSelf(); }

void DamageFloater::OnCreate() {
    m_basePosition = GetPosition();
    // Read before StartFloating can run, because SetScale overwrites localScale with multiples of
    // this value.
    m_baseScale = Object().Rect().localScale;
    m_halfOffsetX = m_offsetOnY = m_offsetEndY = 0.0f;
    m_graphics.clear();
    Object().GetComponentsInChildren(m_graphics, true);
    SceneObject* textObject = Object().FindChild("Text");
    m_text = textObject ? textObject->GetComponent<Text>() : nullptr;
    // Last, since StartFloating needs the base scale and the graphics gathered above.
    if (AutoStart) {
        StartFloating(GetPosition());
    }
}

void DamageFloater::OnFixedUpdate() {
    Timing.Update(GetTime().fixedDeltaTime);
    const float r = Timing.GetRatio();
    const Vector2 onPosition = m_basePosition + Vector2{m_halfOffsetX, m_offsetOnY};
    Vector2 position;
    float scale = 0.0f;
    float alpha = 0.0f;
    if (!Timing.IsDown()) {
        position = EffectMath::Lerp(m_basePosition, onPosition, r);
        scale = EffectMath::Lerp(ScaleStart, ScaleOn, r);
        alpha = EffectMath::Lerp(AlphaStart, AlphaOn, r);
    } else {
        // r falls from 1 to 0 here.
        const Vector2 endPosition = m_basePosition + Vector2{2.0f * m_halfOffsetX, m_offsetOnY + m_offsetEndY};
        // Starting from r = 1 this continues at the peak without a jump. With base (0, 0), half
        // offset 10 and vertical offsets 30 and 20, the peak is (10, 30) and the end (20, 50); r =
        // 0.25 gives (17.5, 45).
        position = EffectMath::Lerp(endPosition, onPosition, r);
        scale = EffectMath::Lerp(ScaleEnd, ScaleOn, r);
        alpha = EffectMath::Lerp(AlphaEnd, AlphaOn, r);
    }
    SetPosition(position);
    SetScale(scale);
    SetColor(GetColor(alpha));
    if (Timing.IsFinished()) {
        StopFloating();
    }
}

#pragma once

#include "engine/Vector2.h"

// Where an object sits inside its parent's rectangle, as UI layers do it:
// anchors are fractions of the parent's rectangle, the anchored position is
// the pivot's offset from the anchor point, and the size is added to the
// anchors' span (so with equal anchors it is the object's plain size).
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 localScale{1.0f, 1.0f};

    // Fills the parent's rectangle exactly.
    static RectTransform Stretch() {
        RectTransform rect;
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        return rect;
    }
    // A plain box of `size` centred on `position` relative to the parent's centre.
    static RectTransform Box(Vector2 position, Vector2 size) {
        RectTransform rect;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }

    // The rectangle inside `parent` before scaling.
    Rect Resolve(const Rect& parent) const {
        const Vector2 anchorLow = parent.min + Vector2::Scale(parent.size, anchorMin);
        const Vector2 anchorHigh = parent.min + Vector2::Scale(parent.size, anchorMax);
        const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
        const Vector2 pivotPoint = Vector2::Lerp(anchorLow, anchorHigh, 0.5f) +
                                   Vector2::Scale(anchorHigh - anchorLow, pivot - Vector2{0.5f, 0.5f}) +
                                   anchoredPosition;
        return {pivotPoint - Vector2::Scale(size, pivot), size};
    }
    // The rectangle inside `parent`, scaled around the pivot by `ownScale`
    // (this object's scale relative to its parent's).
    Rect Place(const Rect& parent, Vector2 ownScale) const {
        Rect local = Resolve(parent);
        const Vector2 pivotPoint = local.min + Vector2::Scale(local.size, pivot);
        local.size = Vector2::Scale(local.size, ownScale);
        local.min = pivotPoint - Vector2::Scale(local.size, pivot);
        return local;
    }
};

/*
 * Rewrites the rects of an object's active children, as a grid filled row by row or as a stack of
 * full-width rows. Inactive children take no slot, so positions stay as they were until Arrange
 * runs again.
 */
#include "engine/GridLayout.h"
#include "engine/SceneObject.h"
#include "engine/VerticalLayout.h"

#include <algorithm>

void GridLayout::Arrange() {
    const int perRow = std::max(columns, 1);
    int index = 0;
    for (const auto& child : Object().Children()) {
        if (!child->IsActiveSelf()) {
            continue;
        }
        const int row = index / perRow;
        const int column = index % perRow;
        RectTransform& rect = child->Rect();
        rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
        rect.pivot = {0.0f, 1.0f};
        rect.sizeDelta = cellSize;
        // y grows upward, so lower rows go negative: with 3 columns, index 4 gives row 1, column
        // 1.
        rect.anchoredPosition = {column * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y)};
        ++index;
    }
}

void VerticalLayout::Arrange() {
    float y = -padding;
    for (const auto& child : Object().Children()) {
        if (!child->IsActiveSelf()) {
            continue;
        }
        RectTransform& rect = child->Rect();
        rect.anchorMin = {0.0f, 1.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.pivot = {0.5f, 1.0f};
        rect.sizeDelta.x = -2.0f * padding;
        rect.anchoredPosition = {0.0f, y};
        // The child's own height sets the step.
        y -= rect.sizeDelta.y + spacing;
    }
}

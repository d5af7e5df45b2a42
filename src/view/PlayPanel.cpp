/*
 * Works out the board layout from the panel's rectangle, the game's cell count and the proportions
 * of the card template. Calculate runs the steps in a fixed order, because the cell size is
 * derived from the stored CellCount and PanelSize. After creation all results are zero until it is
 * called, and it has to be called again when one of its inputs changes.
 */
#include "view/PlayPanel.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "ui/SceneObjectUtil.h"

#include <algorithm>
#include <memory>

void PlayPanel::Calculate() {
    CellCount = GVar::Game().GetGameCellSize();
    InitPanelSize();
    InitCellSize();
}

void PlayPanel::InitPanelSize() {
    const SceneObject* parent = Object().Parent();
    const float width = parent ? parent->WorldRect().size.x : GetWorld().CanvasRect().size.x;
    PanelSize = {width, Object().WorldRect().size.y};
}

// Example: a 640 x 1000 panel, 3 x 3 cells, margins of 10 and a 100 x 150 card. The gaps take 20
// each way and the outer margins 20, leaving 600 x 960, or 200 x 320 per cell. The scales are 2
// and 2.13; the smaller wins, so both directions fit. Cells become 200 x 300 and Offset (10, 40).
void PlayPanel::InitCellSize() {
    const int cols = CellCount.col;
    const int rows = CellCount.row;
    const Vector2 t = GetCellPrefabSize();
    if (cols <= 0 || rows <= 0 || t.x <= 0.0f || t.y <= 0.0f) {
        // No board or no card template: nothing to lay out.
        CellSize = {0.0f, 0.0f};
        Offset = {0.0f, 0.0f};
        return;
    }
    const Vector2 inner{static_cast<float>(cols - 1) * InnerMargin.x, static_cast<float>(rows - 1) * InnerMargin.y};
    const Vector2 avail = PanelSize - inner - OuterMargin * 2.0f;
    const Vector2 fit{avail.x / static_cast<float>(cols), avail.y / static_cast<float>(rows)};
    const float s = std::min(fit.x / t.x, fit.y / t.y);
    CellSize = t * s;
    const Vector2 board{CellSize.x * static_cast<float>(cols), CellSize.y * static_cast<float>(rows)};
    // Centred: the outer margin only limits the board's size.
    Offset = (PanelSize - board - inner) * 0.5f;
}

// The whole template is built on each call just to read its size, so this belongs in layout work,
// not in a per-frame step.
Vector2 PlayPanel::GetCellPrefabSize() const {
    const ResourceStore::TemplateBuilder* builder = GetWorld().Resources().FindTemplate(CellPrefab);
    if (!builder) {
        return {0.0f, 0.0f};
    }
    // Built detached and never made live, so no hook of the template runs.
    auto probe = std::make_shared<SceneObject>(GetWorld(), "CellPrefab");
    (*builder)(*probe);
    return probe->Rect().sizeDelta;
}

void PlayPanel::ChangeBackground(const SpriteRef& sprite) {
    if (auto* image = Object().GetComponent<Image>()) {
        image->sprite = sprite;
    }
}

void PlayPanel::ClearAll() { SceneObjectUtil::RemoveChildren(this); }

void PlayPanel::OnCreate() {
    SceneObjectUtil::RemoveChildren(this);
    CellCount = CellCount::zero;
    PanelSize = CellSize = Offset = {0.0f, 0.0f};
}

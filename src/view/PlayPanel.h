#pragma once

#include "board/CellCount.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"

#include <string>

// The board panel of the play screen: holds the card objects and works out
// the size of one card and the board's offset so that the board is as large
// as the margins allow, keeps the card template's proportions and is centred.
// Cards are placed in panel coordinates from its bottom-left corner.
class PlayPanel : public Component {
public:
    // The card template; only the size of its rectangle is used.
    std::string CellPrefab = "Prefabs/Main/Card/CardPrefab";
    Vector2 OuterMargin{10.0f, 10.0f};
    Vector2 InnerMargin{10.0f, 10.0f};
    ::CellCount CellCount = CellCount::zero;
    Vector2 PanelSize{0.0f, 0.0f};
    Vector2 CellSize{0.0f, 0.0f};
    Vector2 Offset{0.0f, 0.0f};

    // Board size of the game type, then the panel and cell sizes.
    void Calculate();
    // (width of the parent's rectangle, height of the panel's own rectangle).
    void InitPanelSize();
    void InitCellSize();
    // The size of CellPrefab's rectangle; (0, 0) when there is no such template.
    Vector2 GetCellPrefabSize() const;
    void ChangeBackground(const SpriteRef& sprite);
    void ClearAll();

protected:
    void OnCreate() override;
};

#pragma once

#include "board/CellCount.h"
#include "core/eGameType.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

// The player's current choice of board mode and hero; kept for the process, not stored.
class GameInstance : public Component {
public:
    static constexpr int InventorySlotCount = 3;

    eGameType GameType = eGameType::Single4x4;
    int HeroID = 1;
    // The ranking screen opens on the daily ranking (once; the screen clears it).
    bool ShowDailyRanking = false;
    // Shown when a boss is dealt; set by the root's template.
    SpriteRef BossSpawnImage;

    // (4, 4) for the 4x4 mode; the zero size for every other mode.
    CellCount GetGameCellSize() const;
    int GetGameCellCount() const;
};

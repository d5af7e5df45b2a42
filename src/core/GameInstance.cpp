/*
 * Derives the board's dimensions and cell count from the chosen mode.
 */
#include "core/GameInstance.h"

CellCount GameInstance::GetGameCellSize() const {
    return GameType == eGameType::Single4x4 ? CellCount(4, 4) : CellCount::zero;
}

int GameInstance::GetGameCellCount() const { return GetGameCellSize().Size(); }
